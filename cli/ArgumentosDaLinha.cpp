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

// "--paralelo N": digits alone, within the bounds; 0 when not.
int LerParalelo(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\d{1,3}$"));
    if (!numero.match(texto).hasMatch())
        return 0;
    const int n = texto.toInt();
    return n >= 1 && n <= ArgumentosDaLinha::kParaleloMaximo ? n : 0;
}

void AnotarAlvo(ArgumentosDaLinha &pedido, const QString &alvo)
{
    if (!pedido.temAlvo)
        pedido.alvo = alvo;
    pedido.temAlvo = true;
    pedido.alvos << alvo;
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
            AnotarAlvo(pedido, argumento);
        } else if (argumento == kFimDasOpcoes) {
            opcoesAcabaram = true;
        } else if (argumento == kAte) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta a data/hora depois de --ate (%1).").arg(kAspas));
            ate = argumentos[++i];
            temAte = true;
        } else if (argumento == kLista) {
            if (i + 1 >= argumentos.size())
                return falhar(QStringLiteral("Falta o arquivo depois de --lista (use - para a entrada padrão)."));
            pedido.listas << argumentos[++i];
        } else if (argumento == kParalelo) {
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

    if (pedido.modo == Modo::Nenhum)
        return falhar(QStringLiteral("Escolha uma operação: --ativar, --desativar, --situacao, --versao ou --ajuda."));
    if (temAte && pedido.modo != Modo::Ativar)
        return falhar(QStringLiteral("--ate só vale com --ativar."));
    if (pedido.confirmado && pedido.modo != Modo::Desativar)
        return falhar(QStringLiteral("--sim só vale com --desativar."));
    if (pedido.modo == Modo::Ativar) {
        pedido.fim = temAte ? LerMomento(ate) : ComporFim(DataFimPadrao(hoje), HoraFimPadrao());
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
               "  RedevUzerurovodivZozuroRAV --ativar|--desativar --sim|--situacao [--json] [--paralelo N]\n"
               "                             [--lista ARQUIVO] [pasta ou arquivo de configuração...]\n"
               "  RedevUzerurovodivZozuroRAV --versao | --ajuda\n"
               "\n"
               "  --ativar     todos os caixas passam a emitir em contingência até o fim escolhido\n"
               "               (sem --ate: hoje + 4 dias, às 10:00); o fim precisa estar no futuro\n"
               "  --ate        o fim da contingência, com a data e a hora entre aspas\n"
               "  --desativar  todos os caixas voltam a emitir normalmente e o fim da contingência é apagado;\n"
               "               só com --sim, a confirmação\n"
               "  --situacao   mostra a situação atual dos caixas, sem alterar nada\n"
               "  --json       o desfecho num objeto JSON na saída padrão; o andamento vai para a saída de erros\n"
               "  --lista      várias lojas: as pastas ou arquivos de configuração de ARQUIVO, um por linha (linhas\n"
               "               em branco e começadas por # ficam de fora); com -, da entrada padrão\n"
               "  --paralelo   com várias lojas, quantas são atendidas ao mesmo tempo: de 1 a 32 (sem ele, 8;\n"
               "               com 1, uma depois da outra)\n"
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
                            "Com várias pastas ou arquivos (ou com --lista), cada loja é atendida como se fosse a única,\n"
                            "com a sua própria conexão e os mesmos limites: uma linha por loja assim que o desfecho dela é\n"
                            "conhecido e, no fim, o resumo. A configuração de uma loja nunca serve para outra. Duas que\n"
                            "apontam para o mesmo servidor e banco não rodam juntas: a segunda não é executada e é dada\n"
                            "como repetição da primeira. Numa interrupção (Ctrl+C), as lojas em andamento terminam e\n"
                            "nenhuma outra começa; as que não começaram são nomeadas. Com --json, um objeto só, com\n"
                            "\"lojas\", \"resumo\" e \"status\".\n"
                            "\n"
                            "Saída: 0 sucesso; 1 erro do banco de dados, da biblioteca cliente ou inesperado, resultado\n"
                            "não confirmado ou desfecho que não pôde ser escrito; 2 aviso de configuração ou nenhum\n"
                            "caixa no banco (nada foi alterado); 3 uso incorreto, confirmação ausente ou fim que não está\n"
                            "no futuro; 4 operação incompleta: os caixas foram alterados, mas o fim da contingência não\n"
                            "(repita a operação).\n"
                            "Com várias lojas: 0 só quando todas tiveram sucesso; senão, a da loja mais grave, nesta ordem:\n"
                            "4 operação incompleta; 1 resultado não confirmado, erro ou loja não iniciada; 2 aviso de\n"
                            "configuração ou repetição. 3 quando o uso está incorreto, antes de qualquer loja começar.\n");
}
