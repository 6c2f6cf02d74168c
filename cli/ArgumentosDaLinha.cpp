#include "ArgumentosDaLinha.h"

#include "Textos.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using Modo = ArgumentosDaLinha::Modo;

const QString kAte = QStringLiteral("--ate");
const QString kSim = QStringLiteral("--sim");
const QString kJson = QStringLiteral("--json");
const QString kFimDasOpcoes = QStringLiteral("--");
const QString kAspas = QStringLiteral("use --ate \"DD/MM/AAAA HH:MM\", com a data e a hora entre aspas");

Modo ModoDaOpcao(const QString &opcao)
{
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
    return Modo::Nenhum;
}

// "DD/MM/AAAA HH:MM", whatever the user's regional settings: scripts need one form.
QDateTime LerMomento(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4}) (\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return {};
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

} // namespace

bool PedeALinhaDeComando(const QStringList &argumentos)
{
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
    const auto falhar = [&pedido](const QString &erro) {
        pedido.erro = erro;
        return pedido;
    };

    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos[i];
        const Modo modo = opcoesAcabaram ? Modo::Nenhum : ModoDaOpcao(argumento);
        if (modo != Modo::Nenhum) {
            if (pedido.modo != Modo::Nenhum && modo != pedido.modo)
                return falhar(QStringLiteral("Escolha só uma operação: %1 ou %2.").arg(opcaoDeModo, argumento));
            pedido.modo = modo;
            opcaoDeModo = argumento;
        } else if (opcoesAcabaram) {
            if (pedido.temAlvo)
                return falhar(QStringLiteral("Só uma pasta ou arquivo de configuração: %1 ou %2.").arg(pedido.alvo, argumento));
            pedido.alvo = argumento;
            pedido.temAlvo = true;
        } else if (argumento == kFimDasOpcoes) {
            opcoesAcabaram = true;
        } else if (argumento == kAte) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta a data/hora depois de --ate (%1).").arg(kAspas));
            ate = argumentos[++i];
            temAte = true;
        } else if (argumento == kSim) {
            pedido.confirmado = true;
        } else if (argumento == kJson) {
            pedido.json = true;
        } else if (argumento.startsWith(QStringLiteral("--"))) {
            return falhar(QStringLiteral("Opção desconhecida: %1.").arg(argumento));
        } else if (pedido.temAlvo) {
            if (temAte && PareceHora(argumento))
                return falhar(QStringLiteral("A hora de --ate veio separada da data (%1).").arg(kAspas));
            return falhar(QStringLiteral("Só uma pasta ou arquivo de configuração: %1 ou %2.").arg(pedido.alvo, argumento));
        } else if (temAte && PareceHora(argumento) && !ate.contains(u' ')) {
            return falhar(QStringLiteral("A hora de --ate veio separada da data (%1).").arg(kAspas));
        } else {
            pedido.alvo = argumento;
            pedido.temAlvo = true;
        }
    }

    if (pedido.modo == Modo::Nenhum)
        return falhar(QStringLiteral("Escolha uma operação: --ativar, --desativar, --situacao, --versao ou --ajuda."));
    if (temAte && pedido.modo != Modo::Ativar)
        return falhar(QStringLiteral("--ate só vale com --ativar."));
    if (pedido.confirmado && pedido.modo != Modo::Desativar)
        return falhar(QStringLiteral("--sim só vale com --desativar."));
    if (pedido.modo == Modo::Ativar) {
        pedido.fim = temAte ? LerMomento(ate) : ComporFim(DataFimPadrao(hoje), HoraFimPadrao());
        if (CaiNaHoraPulada(pedido.fim))
            return falhar(QStringLiteral("Data/hora inválida em --ate: \"%1\" %2. Escolha outra hora.")
                              .arg(ate, MotivoDaHoraPulada()));
        if (!pedido.fim.isValid())
            return falhar(QStringLiteral("Data/hora inválida em --ate: \"%1\" (%2).").arg(ate, kAspas));
    }
    return pedido;
}

QString TextoDeUso(bool doConsole)
{
    const QString semOpcao = doConsole ? QStringLiteral("Sem nenhuma opção, mostra este texto.\n")
                                       : QStringLiteral("Sem nenhuma opção, o programa abre a janela.\n");
    return QStringLiteral(
               "Uso:\n"
               "  RedevUzerurovodivZozuroRAV --ativar [--ate \"DD/MM/AAAA HH:MM\"] [--json] [pasta ou arquivo de configuração]\n"
               "  RedevUzerurovodivZozuroRAV --desativar --sim [--json] [pasta ou arquivo de configuração]\n"
               "  RedevUzerurovodivZozuroRAV --situacao [--json] [pasta ou arquivo de configuração]\n"
               "  RedevUzerurovodivZozuroRAV --versao | --ajuda\n"
               "\n"
               "  --ativar     todos os caixas passam a emitir em contingência até o fim escolhido\n"
               "               (sem --ate: hoje + 4 dias, às 10:00); o fim precisa estar no futuro\n"
               "  --ate        o fim da contingência, com a data e a hora entre aspas\n"
               "  --desativar  todos os caixas voltam a emitir normalmente e o fim da contingência é apagado;\n"
               "               só com --sim, a confirmação\n"
               "  --situacao   mostra a situação atual dos caixas, sem alterar nada\n"
               "  --json       o desfecho num objeto JSON na saída padrão; o andamento vai para a saída de erros\n"
               "  --versao     mostra a versão do programa\n"
               "  --ajuda      mostra este texto (também -h, -?, /? e --help)\n"
               "  --           termina as opções: o que vem depois é a pasta ou o arquivo\n"
               "\n"
               "A pasta ou o arquivo de configuração dado precisa existir e ter o loxenda.ini: nenhum outro lugar\n"
               "é procurado. Sem ele, o loxenda.ini é procurado na pasta do executável e na pasta padrão do\n"
               "Drogavix. ")
           + semOpcao
           + QStringLiteral("\n"
                            "Cada passo espera o servidor por no máximo 20 segundos, e a operação inteira, com a\n"
                            "conferência depois de uma resposta perdida, termina em no máximo 30 segundos.\n"
                            "\n"
                            "Saída: 0 sucesso; 1 erro do banco de dados, da biblioteca cliente ou inesperado, resultado\n"
                            "não confirmado ou desfecho que não pôde ser escrito; 2 aviso de configuração ou nenhum\n"
                            "caixa no banco (nada foi alterado); 3 uso incorreto, confirmação ausente ou fim que não está\n"
                            "no futuro; 4 operação incompleta: os caixas foram alterados, mas o fim da contingência não\n"
                            "(repita a operação).\n");
}
