#include "ArgumentosDaLinha.h"

#include "Textos.h"

#include <QRegularExpression>

namespace {

const QString kAtivar = QStringLiteral("--ativar");
const QString kDesativar = QStringLiteral("--desativar");
const QString kSituacao = QStringLiteral("--situacao");
const QString kAjuda = QStringLiteral("--ajuda");
const QString kAte = QStringLiteral("--ate");
const QString kSim = QStringLiteral("--sim");

ArgumentosDaLinha::Modo ModoDaOpcao(const QString &opcao)
{
    using Modo = ArgumentosDaLinha::Modo;
    if (opcao == kAtivar)
        return Modo::Ativar;
    if (opcao == kDesativar)
        return Modo::Desativar;
    if (opcao == kSituacao)
        return Modo::Situacao;
    if (opcao == kAjuda)
        return Modo::Ajuda;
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

} // namespace

bool EhOpcaoDeModo(const QString &argumento)
{
    return ModoDaOpcao(argumento) != ArgumentosDaLinha::Modo::Nenhum;
}

ArgumentosDaLinha InterpretarArgumentos(const QStringList &argumentos, const QDate &hoje)
{
    using Modo = ArgumentosDaLinha::Modo;
    ArgumentosDaLinha pedido;
    QString ate;
    bool temAte = false;
    QString opcaoDeModo;
    const auto falhar = [&pedido](const QString &erro) {
        pedido.erro = erro;
        return pedido;
    };

    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos[i];
        if (EhOpcaoDeModo(argumento)) {
            if (pedido.modo != Modo::Nenhum)
                return falhar(QStringLiteral("Escolha só uma operação: %1 ou %2.").arg(opcaoDeModo, argumento));
            pedido.modo = ModoDaOpcao(argumento);
            opcaoDeModo = argumento;
        } else if (argumento == kAte) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta a data/hora depois de --ate (DD/MM/AAAA HH:MM)."));
            ate = argumentos[++i];
            temAte = true;
        } else if (argumento == kSim) {
            pedido.confirmado = true;
        } else if (argumento.startsWith(QStringLiteral("--"))) {
            return falhar(QStringLiteral("Opção desconhecida: %1").arg(argumento));
        } else if (!pedido.alvo.isEmpty()) {
            return falhar(QStringLiteral("Só uma pasta ou arquivo de configuração: %1 ou %2.").arg(pedido.alvo, argumento));
        } else {
            pedido.alvo = argumento;
        }
    }

    if (pedido.modo == Modo::Nenhum)
        return falhar(QStringLiteral("Escolha uma operação: --ativar, --desativar, --situacao ou --ajuda."));
    if (temAte && pedido.modo != Modo::Ativar)
        return falhar(QStringLiteral("--ate só vale com --ativar."));
    if (pedido.confirmado && pedido.modo != Modo::Desativar)
        return falhar(QStringLiteral("--sim só vale com --desativar."));
    if (pedido.modo == Modo::Ativar) {
        pedido.fim = temAte ? LerMomento(ate) : ComporFim(DataFimPadrao(hoje), HoraFimPadrao());
        if (!pedido.fim.isValid())
            return falhar(QStringLiteral("Data/hora inválida em --ate: \"%1\" (use DD/MM/AAAA HH:MM).").arg(ate));
    }
    return pedido;
}

QString TextoDeUso()
{
    return QStringLiteral(
        "Uso:\n"
        "  RedevUzerurovodivZozuroRAV --ativar [--ate \"DD/MM/AAAA HH:MM\"] [pasta ou arquivo de configuração]\n"
        "  RedevUzerurovodivZozuroRAV --desativar --sim [pasta ou arquivo de configuração]\n"
        "  RedevUzerurovodivZozuroRAV --situacao [pasta ou arquivo de configuração]\n"
        "  RedevUzerurovodivZozuroRAV --ajuda\n"
        "\n"
        "  --ativar     todos os caixas passam a emitir em contingência até o fim escolhido\n"
        "               (sem --ate: hoje + 4 dias, às 10:00); o fim precisa estar no futuro\n"
        "  --desativar  todos os caixas voltam a emitir normalmente e o fim da contingência é apagado;\n"
        "               só com --sim, a confirmação\n"
        "  --situacao   mostra a situação atual dos caixas, sem alterar nada\n"
        "  --ajuda      mostra este texto\n"
        "\n"
        "A pasta ou o arquivo de configuração (loxenda.ini) é procurado como na janela: o argumento, a pasta\n"
        "do executável e a pasta padrão do Drogavix. Sem nenhuma das opções acima, o programa abre a janela.\n"
        "\n"
        "Saída: 0 sucesso; 1 erro do banco de dados ou da biblioteca cliente; 2 aviso de configuração\n"
        "(nada foi alterado); 3 uso incorreto, confirmação ausente ou fim que não está no futuro.\n");
}
