/*
 * Reads the command-line arguments into an ArgumentosDaLinha in one left-to-right pass. It stops
 * at the first usage error and returns the request with `erro` set, keeping the fields filled so
 * far. A mode option may repeat but may not change. Options with a value take the next argument,
 * and after "--" every argument is a target. Once the pass ends, it checks that the options fit
 * the mode and, for activation, works out the end moment.
 */
#include "ArgumentosDaLinha.h"

#include "Textos.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using Modo = ArgumentosDaLinha::Modo;

const QString kAte = QStringLiteral("--ate");
const QString kSim = QStringLiteral("--sim");
const QString kJson = QStringLiteral("--json");
const QString kLista = QStringLiteral("--lista");
const QString kParalelo = QStringLiteral("--paralelo");
const QString kFimDasOpcoes = QStringLiteral("--");
const QString kAspas = QStringLiteral("use --ate \"DD/MM/AAAA HH:MM\", com a data e a hora entre aspas");

Modo ModoDaOpcao(const QString &opcao)
{
    // Several spellings lead to the help; the search is a plain linear scan over the pairs.
    static const QList<QPair<QString, Modo>> opcoes = {
        {QStringLiteral("--ativar"), Modo::Ativar},     {QStringLiteral("--desativar"), Modo::Desativar},
        {QStringLiteral("--situacao"), Modo::Situacao}, {QStringLiteral("--ajuda"), Modo::Ajuda},
        {QStringLiteral("--help"), Modo::Ajuda},        {QStringLiteral("-h"), Modo::Ajuda},
        {QStringLiteral("-?"), Modo::Ajuda},            {QStringLiteral("/?"), Modo::Ajuda},
        {QStringLiteral("--versao"), Modo::Versao},
    };
    for (const auto &par : opcoes) {
        if (par.first == opcao)
            return par.second;
    }
    // Targets and options that carry a value give Nenhum too.
    return Modo::Nenhum;
}

// "DD/MM/AAAA HH:MM", whatever the user's regional settings: scripts need one form.
QDateTime LerMomento(const QString &texto)
{
    // The digit counts are exact and there is one space: "1/2/2026 9:00" fails and gives an
    // invalid moment.
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4}) (\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return {};
    // QDate rejects impossible days, so "31/02/2026 10:00" matches the pattern yet yields an
    // invalid QDateTime. QTime likewise rejects "24:00" or a minute of 60.
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime hora(m.captured(4).toInt(), m.captured(5).toInt());
    if (!data.isValid() || !hora.isValid())
        return {};
    return QDateTime(data, hora);
}

// The hour of an unquoted "--ate 19/12/2026 10:00" arrives as an argument of its own.
bool PareceHora(const QString &texto)
{
    static const QRegularExpression hora(QStringLiteral("^\\d{1,2}:\\d{2}$"));
    return hora.match(texto).hasMatch();
}

// "--paralelo N": digits alone, within the bounds; 0 when not.
int LerParalelo(const QString &texto)
{
    // Three digits at most keeps toInt far from overflow; "+4" or " 4" do not match. "08" gives 8,
    // while "0" and "33" fall outside the bounds and give 0, the error value.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,3}$"));
    if (!numero.match(texto).hasMatch())
        return 0;
    const int n = texto.toInt();
    return n >= 1 && n <= ArgumentosDaLinha::kParaleloMaximo ? n : 0;
}

void AnotarAlvo(ArgumentosDaLinha &pedido, const QString &alvo)
{
    // `alvo` keeps only the first target. An empty argument still counts as a target.
    if (!pedido.temAlvo)
        pedido.alvo = alvo;
    pedido.temAlvo = true;
    pedido.alvos << alvo;
}

} // namespace

std::optional<Desfecho::Operacao> OperacaoDoModo(ArgumentosDaLinha::Modo modo)
{
    switch (modo) {
    case Modo::Ativar:
        return Desfecho::Operacao::Ativacao;
    case Modo::Desativar:
        return Desfecho::Operacao::Desativacao;
    case Modo::Situacao:
        return Desfecho::Operacao::Situacao;
    case Modo::Ajuda:
    case Modo::Versao:
    case Modo::Nenhum:
        break;
    }
    return std::nullopt;
}

bool PedeLinhaDeComando(const QStringList &argumentos)
{
    // Any argument starting with "--" counts, even an unknown one or "--" itself.
    return std::any_of(argumentos.begin(), argumentos.end(), [](const QString &argumento) {
        return argumento.startsWith(QStringLiteral("--")) || ModoDaOpcao(argumento) != Modo::Nenhum;
    });
}

ArgumentosDaLinha InterpretarArgumentos(const QStringList &argumentos, const QDate &hoje)
{
    ArgumentosDaLinha pedido;
    QString ate;
    bool temAte = false;
    QString opcaoDeModo;
    bool opcoesAcabaram = false;
    // Each error returns a copy of the request with the message set.
    const auto falhar = [&pedido](const QString &erro) {
        pedido.erro = erro;
        return pedido;
    };

    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos[i];
        // After "--", even "--ajuda" is taken as a target.
        const Modo modo = opcoesAcabaram ? Modo::Nenhum : ModoDaOpcao(argumento);
        if (modo != Modo::Nenhum) {
            // "--ativar --ativar" is accepted. "--ativar --situacao" fails, naming the first
            // spelling and this one.
            if (pedido.modo != Modo::Nenhum && modo != pedido.modo)
                return falhar(QStringLiteral("Escolha só uma operação: %1 ou %2.").arg(opcaoDeModo, argumento));
            pedido.modo = modo;
            opcaoDeModo = argumento;
        } else if (opcoesAcabaram) {
            AnotarAlvo(pedido, argumento);
        } else if (argumento == kFimDasOpcoes) {
            opcoesAcabaram = true;
        } else if (argumento == kAte) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta a data/hora depois de --ate (%1).").arg(kAspas));
            // The next argument is taken whatever it is: in "--ate --sim", "--sim" becomes the
            // date and fails later as an invalid moment.
            ate = argumentos[++i];
            temAte = true;
        } else if (argumento == kLista) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta o arquivo depois de --lista (use - para a entrada padrão)."));
            pedido.listas << argumentos[++i];
        } else if (argumento == kParalelo) {
            // A missing value becomes an empty string, which LerParalelo turns into 0 and so into
            // the error below.
            const QString valor = i + 1 < argumentos.size() ? argumentos[++i] : QString();
            pedido.paralelo = LerParalelo(valor);
            if (pedido.paralelo == 0)
                return falhar(QStringLiteral("--paralelo pede um número de 1 a %1: \"%2\".")
                                  .arg(ArgumentosDaLinha::kParaleloMaximo)
                                  .arg(valor));
        } else if (argumento == kSim) {
            pedido.confirmado = true;
        } else if (argumento == kJson) {
            pedido.json = true;
        } else if (argumento.startsWith(QStringLiteral("--"))) {
            return falhar(QStringLiteral("Opção desconhecida: %1.").arg(argumento));
        } else if (temAte && PareceHora(argumento) && !ate.contains(u' ')) {
            return falhar(QStringLiteral("A hora de --ate veio separada da data (%1).").arg(kAspas));
        } else {
            AnotarAlvo(pedido, argumento);
        }
    }

    // These checks come after the pass, so options and targets may appear in any order.
    if (pedido.modo == Modo::Nenhum)
        return falhar(QStringLiteral("Escolha uma operação: --ativar, --desativar, --situacao, --versao ou --ajuda."));
    if (temAte && pedido.modo != Modo::Ativar)
        return falhar(QStringLiteral("--ate só vale com --ativar."));
    if (pedido.confirmado && pedido.modo != Modo::Desativar)
        return falhar(QStringLiteral("--sim só vale com --desativar."));
    if (pedido.modo == Modo::Ativar) {
        // Without --ate, the default date for `hoje` and the default hour are used, and `ate`
        // stays empty.
        pedido.fim = temAte ? LerMomento(ate) : ComporFim(DataFimPadrao(hoje), HoraFimPadrao());
        // The skipped-hour check runs before the validity check, so that case gets its own reason.
        if (CaiNaHoraPulada(pedido.fim))
            return falhar(QStringLiteral("Data/hora inválida em --ate: \"%1\" %2. Escolha outra hora.")
                              .arg(ate, MotivoDaHoraPulada()));
        if (!pedido.fim.isValid())
            return falhar(QStringLiteral("Data/hora inválida em --ate: \"%1\" (%2).").arg(ate, kAspas));
    }
    return pedido;
}
