#include "NomesDoDesfecho.h"
#include "RegraDoDesfecho.h"
#include "Textos.h"

#include <QtTest>
#include <cstdlib>

// The whole outcome decided from every combination of facts that an operation can meet, without a server:
// its kind, each half, the counts and the message's parts.
class tst_RegraDoDesfecho : public QObject
{
    Q_OBJECT

private slots:
    void desfechoDosFatos_data();
    void desfechoDosFatos();
};

namespace {

using Gravado = Desfecho::Gravado;
using Parada = FatosDaOperacao::Parada;

const QDateTime kFim(QDate(2030, 12, 19), QTime(10, 0));

Gravado MeiaDe(char c)
{
    return c == 'S' ? Gravado::Sim : c == 'N' ? Gravado::Nao : Gravado::Incerto;
}

// A name the table mistypes stops the run rather than reading as some other case.
Desfecho::Operacao OperacaoDe(const QString &nome)
{
    for (const Desfecho::Operacao operacao :
         {Desfecho::Operacao::Ativacao, Desfecho::Operacao::Desativacao, Desfecho::Operacao::Situacao})
        if (nome == NomeDaOperacao(operacao))
            return operacao;
    qFatal("operação desconhecida na tabela: %s", qPrintable(nome));
    std::abort(); // not reached: for the compilers that do not know qFatal ends the process
}

Parada ParadaDe(const QString &nome)
{
    const std::pair<const char *, Parada> paradas[] = {
        {"", Parada::Nenhuma},
        {"falha", Parada::Falha},
        {"inesperada", Parada::Inesperada},
        {"fim_nao_futuro", Parada::FimNaoFuturo},
        {"aviso", Parada::AvisoDeConfiguracao},
        {"outra", Parada::Falha}, // another operation's terminals came in between: a failure of its own
    };
    for (const auto &[texto, parada] : paradas)
        if (nome == QLatin1String(texto))
            return parada;
    qFatal("parada desconhecida na tabela: %s", qPrintable(nome));
    std::abort(); // not reached
}

// "caixas/em contingência[/com outro valor]", then the end moments stored, F (the one asked for), X
// (another), FX (both) or - (none), then "registros/com fim" of PADRAO (by default: one row, holding the
// moment when there is one).
SituacaoDosCaixas Situacao(const QString &texto)
{
    const QStringList espacos = texto.split(u' ');
    QStringList partes = espacos.at(0).split(u'/');
    SituacaoDosCaixas lida;
    lida.caixas = partes.at(0).toInt();
    lida.emContingencia = partes.at(1).toInt();
    lida.comOutroValor = partes.value(2).toInt();
    partes = QStringList {QString(), QString()} + espacos.mid(1).join(u'/').split(u'/');
    const QString fins = partes.value(2);
    if (fins.contains(u'X'))
        lida.fins << kFim.addDays(-1);
    if (fins.contains(u'F'))
        lida.fins << kFim;
    lida.finsDistintos = int(lida.fins.size());
    lida.registrosPadrao = partes.size() > 3 ? partes.at(3).toInt() : 1;
    lida.registrosComFim = partes.size() > 4 ? partes.at(4).toInt() : (lida.fins.isEmpty() ? 0 : 1);
    return lida;
}

// "" not read back, "falhou" (with the message "x"), "presa" (on rows still held), or the state read (as
// above).
void Conferencia(const QString &texto, FatosDaOperacao &fatos)
{
    if (texto.isEmpty())
        return;
    if (texto == QLatin1String("falhou") || texto == QLatin1String("presa")) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        fatos.erroDaConferencia = QStringLiteral("x");
        fatos.conferenciaPresa = texto == QLatin1String("presa");
        return;
    }
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    fatos.lida = Situacao(texto);
}

QString LetraDe(Gravado gravado)
{
    return gravado == Gravado::Sim ? QStringLiteral("S") : gravado == Gravado::Nao ? QStringLiteral("N") : QStringLiteral("?");
}

QString ContagemDe(const std::optional<int> &linhas)
{
    return linhas ? QString::number(*linhas) : QStringLiteral("?");
}

const QDateTime kAgora(QDate(2030, 12, 18), QTime(9, 0));

// The line on what was read: "lida" (the read back's), "no_fim" (the end moment's statement's), "falhou",
// "presa", or "" none.
QString ConferenciaEsperada(const QString &nome, const FatosDaOperacao &fatos)
{
    if (nome == QLatin1String("lida"))
        return TextoConferido(fatos.lida, kAgora, Separadores());
    if (nome == QLatin1String("no_fim"))
        return TextoConferido(*fatos.lidoNoFim, kAgora, Separadores());
    if (nome == QLatin1String("falhou"))
        return TextoConferenciaFalhou(QStringLiteral("x"));
    if (nome == QLatin1String("presa"))
        return TextoConferenciaFalhou(TextoLinhasPresasPelaPropriaOperacao());
    if (!nome.isEmpty())
        qFatal("conferência desconhecida: %s", qPrintable(nome));
    return QString();
}

// The message's parts, joined by "+", each one line: "m" (the stop's own message), "sem_caixas", "outra",
// "caixas_mantidos", "fim_nao_mantido", "padrao_vazia", "conferencia" (the line on what was read).
QString MensagemEsperada(const QString &partes, const FatosDaOperacao &fatos, const QString &conferencia)
{
    const bool desativar = fatos.operacao == Desfecho::Operacao::Desativacao;
    QStringList linhas;
    for (const QString &parte : partes.split(u'+', Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("m"))
            linhas << fatos.mensagem;
        else if (parte == QLatin1String("sem_caixas"))
            linhas << TextoSemCaixas(fatos.iniUsado, fatos.servidor, fatos.caminho);
        else if (parte == QLatin1String("outra"))
            linhas << TextoOutraOperacao(desativar);
        else if (parte == QLatin1String("caixas_mantidos"))
            linhas << TextoCaixasMantidos(desativar, *fatos.lidoNoFim);
        else if (parte == QLatin1String("caixas_mudados"))
            linhas << TextoCaixasMudadosPeloFim(desativar, *fatos.lidoNoFim);
        else if (parte == QLatin1String("fim_nao_mantido"))
            linhas << TextoFimNaoMantido(desativar);
        else if (parte == QLatin1String("padrao_vazia"))
            linhas << TextoPadraoVazia();
        else if (parte == QLatin1String("conferencia"))
            linhas << QString() << conferencia; // after an empty line
        else
            qFatal("parte da mensagem desconhecida: %s", qPrintable(parte));
    }
    return linhas.join(kCrLf);
}

QString OrientacaoEsperada(const QString &nome)
{
    if (nome == QLatin1String("outra"))
        return kOrientacaoOutraOperacao;
    if (nome == QLatin1String("regra"))
        return kOrientacaoRegraDaLoja;
    if (nome == QLatin1String("padrao_vazia"))
        return kOrientacaoPadraoVazia;
    if (!nome.isEmpty())
        qFatal("orientação desconhecida: %s", qPrintable(nome));
    return QString();
}

} // namespace

void tst_RegraDoDesfecho::desfechoDosFatos_data()
{
    // The halves: S committed and answered, N not written (or rolled back), ? its commit sent and unanswered.
    // Each statement answered changed every row of its table, as the switch's statements do.
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("parada");       // "outra": the end moment's statement saw another operation
    QTest::addColumn<QString>("meias");        // terminals, end moment, as the operation knows them
    QTest::addColumn<QString>("nosCaixas");    // what the terminals' statement read; "" none
    QTest::addColumn<QString>("noFim");        // what the end moment's statement read ("... antes x/y": and
                                               // the terminals before it wrote); "" none
    QTest::addColumn<QString>("conferencia");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("meiasNoBanco"); // each half whole in the database now
    QTest::addColumn<QString>("escritas");     // each half written by this operation and committed
    QTest::addColumn<QString>("contagens");    // rows of msaut/PADRAO, ? unknown
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("linhaLida");    // the outcome's line on what was read
    QTest::addColumn<QString>("orientacao");

    QTest::newRow("ativação inteira") << "ativar" << "" << "SS" << "4/4" << "4/4 F" << "" << "sucesso" << "SS" << "SS" << "4/1" << "" << "" << "";
    QTest::newRow("desativação inteira") << "desativar" << "" << "SS" << "4/0" << "4/0 - 2/0" << "" << "sucesso" << "SS" << "SS" << "4/2" << "" << "" << "";
    QTest::newRow("ativação com PADRAO vazia")
        << "ativar" << "" << "SS" << "2/2" << "2/2 - 0/0" << "" << "parcial" << "SN" << "SS" << "2/0" << "padrao_vazia" << "no_fim" << "padrao_vazia";
    QTest::newRow("desativação com PADRAO vazia") << "desativar" << "" << "SS" << "2/0" << "2/0 - 0/0" << "" << "sucesso" << "SS" << "SS" << "2/0" << "" << "" << "";
    QTest::newRow("fim no passado") << "ativar" << "fim_nao_futuro" << "NN" << "" << "" << "" << "fim_nao_futuro" << "NN" << "NN" << "0/0" << "m" << "" << "";
    QTest::newRow("sem configuração") << "desativar" << "aviso" << "NN" << "" << "" << "" << "aviso_de_configuracao" << "NN" << "NN" << "0/0" << "m" << "" << "";
    // The terminals' statement committed, and found no terminal.
    QTest::newRow("sem caixas") << "ativar" << "" << "SN" << "0/0" << "" << "" << "aviso_de_configuracao" << "NN" << "NN" << "0/0" << "sem_caixas" << "" << "";
    QTest::newRow("falha ao conectar") << "ativar" << "falha" << "NN" << "" << "" << "" << "erro" << "NN" << "NN" << "0/0" << "m" << "" << "";
    QTest::newRow("falha do segundo comando") << "ativar" << "falha" << "SN" << "4/4" << "" << "" << "parcial" << "SN" << "SN" << "4/0" << "m" << "" << "";
    QTest::newRow("falha do segundo na desativação") << "desativar" << "falha" << "SN" << "4/0" << "" << "" << "parcial" << "SN" << "SN" << "4/0" << "m" << "" << "";

    // What the statements read in their own transactions: a trigger, or another operation, decides.
    QTest::newRow("gatilho mantém um caixa fora")
        << "ativar" << "" << "SS" << "4/3" << "4/3 F" << "" << "parcial" << "NS" << "SS" << "4/1" << "caixas_mantidos" << "no_fim" << "regra";
    QTest::newRow("gatilho mantém um caixa em contingência")
        << "desativar" << "" << "SS" << "4/1" << "4/1 -" << "" << "parcial" << "NS" << "SS" << "4/1" << "caixas_mantidos" << "no_fim" << "regra";
    // Only exactly 'N' is switched off: 'S', 'y' or NULL kept by a trigger is not.
    QTest::newRow("gatilho mantém um caixa com outro valor")
        << "desativar" << "" << "SS" << "4/0/1" << "4/0/1 -" << "" << "parcial" << "NS" << "SS" << "4/1" << "caixas_mantidos" << "no_fim" << "regra";
    QTest::newRow("gatilho anula o fim")
        << "ativar" << "" << "SS" << "4/4" << "4/4 - 1/0" << "" << "parcial" << "SN" << "SS" << "4/1" << "fim_nao_mantido" << "no_fim" << "regra";
    QTest::newRow("gatilho anula um de dois padrões")
        << "ativar" << "" << "SS" << "4/4" << "4/4 F 2/1" << "" << "parcial" << "SN" << "SS" << "4/2" << "fim_nao_mantido" << "no_fim" << "regra";
    QTest::newRow("gatilho troca o fim")
        << "ativar" << "" << "SS" << "4/4" << "4/4 X" << "" << "parcial" << "SN" << "SS" << "4/1" << "fim_nao_mantido" << "no_fim" << "regra";
    QTest::newRow("dois fins diferentes")
        << "ativar" << "" << "SS" << "4/4" << "4/4 FX 2/2" << "" << "parcial" << "SN" << "SS" << "4/2" << "fim_nao_mantido" << "no_fim" << "regra";
    QTest::newRow("gatilho devolve o fim na desativação")
        << "desativar" << "" << "SS" << "4/0" << "4/0 X" << "" << "parcial" << "SN" << "SS" << "4/1" << "fim_nao_mantido" << "no_fim" << "regra";
    // A trigger on PADRAO changed terminals when the end moment was written: no other operation ran.
    QTest::newRow("gatilho do PADRAO muda um caixa")
        << "ativar" << "" << "SS" << "4/4" << "4/3 F antes 4/4" << "" << "parcial" << "NS" << "SS" << "4/1" << "caixas_mudados" << "no_fim" << "regra";
    // Part of the switch is in the database, though neither half is whole: partial, and repeating will
    // not change it. Nothing of it: the error ends with what was read.
    QTest::newRow("gatilhos nas duas tabelas, três caixas")
        << "ativar" << "" << "SS" << "4/3" << "4/3 - 1/0" << "" << "parcial" << "NN" << "SS" << "4/1"
        << "caixas_mantidos+fim_nao_mantido" << "no_fim" << "regra";
    QTest::newRow("gatilhos nas duas tabelas")
        << "ativar" << "" << "SS" << "4/0" << "4/0 - 1/0" << "" << "erro" << "NN" << "SS" << "4/1"
        << "caixas_mantidos+fim_nao_mantido+conferencia" << "no_fim" << "regra";
    // The end moment's statement found the terminals switched back and was rolled back; the read back
    // shows the other operation's state.
    QTest::newRow("outra desativação no meio")
        << "ativar" << "outra" << "SN" << "4/4" << "4/0 -" << "4/0 -" << "erro" << "NN" << "SN" << "4/0" << "outra+conferencia" << "lida" << "outra";
    QTest::newRow("outra ativação no meio")
        << "desativar" << "outra" << "SN" << "4/0" << "4/4 F" << "4/4 F" << "erro" << "NN" << "SN" << "4/0" << "outra+conferencia" << "lida" << "outra";
    QTest::newRow("outra operação, sem conferência")
        << "ativar" << "outra" << "SN" << "4/4" << "4/0 -" << "falhou" << "erro" << "NN" << "SN" << "4/0" << "outra+conferencia" << "falhou" << "outra";
    // A statement failed on another transaction's commit: the read back decides the kind.
    QTest::newRow("conflito no segundo, lido desfeito")
        << "ativar" << "falha" << "SN" << "4/4" << "" << "4/0 -" << "erro" << "NN" << "SN" << "4/0" << "outra+conferencia" << "lida" << "outra";
    QTest::newRow("conflito no segundo, lido intacto")
        << "ativar" << "falha" << "SN" << "4/4" << "" << "4/4 X" << "parcial" << "SN" << "SN" << "4/0" << "m" << "lida" << "";
    // The other transaction left the end moment as this operation asks: the database holds the whole switch.
    QTest::newRow("conflito no segundo, lido inteiro")
        << "desativar" << "falha" << "SN" << "4/0" << "" << "4/0 -" << "sucesso" << "SS" << "SN" << "4/0" << "" << "lida" << "";
    QTest::newRow("conflito no primeiro, lido inteiro")
        << "desativar" << "falha" << "NN" << "" << "" << "4/0 -" << "sucesso" << "SS" << "NN" << "0/0" << "" << "lida" << "";
    QTest::newRow("conflito no primeiro, lido em parte")
        << "desativar" << "falha" << "NN" << "" << "" << "4/2 F" << "erro" << "NN" << "NN" << "0/0" << "m+conferencia" << "lida" << "";

    // A lost answer: the half in doubt is what the read back finds; its count stays unknown.
    QTest::newRow("caixas perdidos, lidos gravados") << "ativar" << "falha" << "?N" << "" << "" << "4/4 -" << "parcial" << "SN" << "SN" << "?/0" << "m" << "lida" << "";
    QTest::newRow("caixas perdidos, lidos intactos")
        << "ativar" << "falha" << "?N" << "" << "" << "4/0 -" << "erro" << "NN" << "NN" << "?/0" << "m+conferencia" << "lida" << "";
    // Three of four in contingency: part of the switch, whoever wrote it.
    QTest::newRow("caixas perdidos, lidos em parte")
        << "ativar" << "falha" << "?N" << "" << "" << "4/3 -" << "parcial" << "NN" << "NN" << "?/0" << "m" << "lida" << "";
    QTest::newRow("fim perdido, lido gravado") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 F" << "sucesso" << "SS" << "SS" << "4/?" << "" << "lida" << "";
    QTest::newRow("fim perdido, lido ausente") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 -" << "parcial" << "SN" << "SN" << "4/?" << "m" << "lida" << "";
    QTest::newRow("fim perdido, lido outro") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 X" << "parcial" << "SN" << "SN" << "4/?" << "m" << "lida" << "";
    QTest::newRow("fim perdido, lido nulo num de dois")
        << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 F 2/1" << "parcial" << "SN" << "SN" << "4/?" << "m" << "lida" << "";
    QTest::newRow("desativação, fim perdido, lido limpo")
        << "desativar" << "falha" << "S?" << "4/0" << "" << "4/0 -" << "sucesso" << "SS" << "SS" << "4/?" << "" << "lida" << "";
    QTest::newRow("desativação, fim perdido, lido ainda lá")
        << "desativar" << "falha" << "S?" << "4/0" << "" << "4/0 F" << "parcial" << "SN" << "SN" << "4/?" << "m" << "lida" << "";
    // The read back is later than the answer: what it finds stands, whoever else wrote; this operation
    // still wrote its terminals.
    QTest::newRow("caixas respondidos, lidos desfeitos")
        << "ativar" << "falha" << "S?" << "4/4" << "" << "4/0 F" << "parcial" << "NS" << "SS" << "4/?" << "outra" << "lida" << "outra";

    // The read back failed too: what is in doubt stays in doubt.
    QTest::newRow("caixas perdidos, sem conferência") << "ativar" << "falha" << "?N" << "" << "" << "falhou" << "incerto" << "?N" << "?N" << "?/0" << "m" << "falhou" << "";
    QTest::newRow("fim perdido, sem conferência") << "ativar" << "falha" << "S?" << "4/4" << "" << "falhou" << "incerto" << "S?" << "S?" << "4/?" << "m" << "falhou" << "";
    QTest::newRow("fim perdido, linhas presas") << "ativar" << "falha" << "S?" << "4/4" << "" << "presa" << "incerto" << "S?" << "S?" << "4/?" << "m" << "presa" << "";
    QTest::newRow("desativação sem conferência")
        << "desativar" << "falha" << "S?" << "4/0" << "" << "falhou" << "incerto" << "S?" << "S?" << "4/?" << "m" << "falhou" << "";

    // An error the program does not foresee (memory, a thread) is weighed like any failure: before a commit
    // was sent nothing changed; once one was sent and not read back, it is uncertain, never "nothing
    // changed".
    QTest::newRow("inesperada antes de gravar") << "ativar" << "inesperada" << "NN" << "" << "" << "" << "erro" << "NN" << "NN" << "0/0" << "m" << "" << "";
    QTest::newRow("inesperada com os caixas enviados")
        << "ativar" << "inesperada" << "?N" << "" << "" << "" << "incerto" << "?N" << "?N" << "?/0" << "m" << "" << "";
    QTest::newRow("inesperada com o fim enviado")
        << "desativar" << "inesperada" << "S?" << "4/0" << "" << "" << "incerto" << "S?" << "S?" << "4/?" << "m" << "" << "";
    QTest::newRow("inesperada, lida inteira") << "ativar" << "inesperada" << "S?" << "4/4" << "" << "4/4 F" << "sucesso" << "SS" << "SS" << "4/?" << "" << "lida" << "";
    QTest::newRow("situação interrompida") << "situacao" << "inesperada" << "NN" << "" << "" << "" << "erro" << "NN" << "NN" << "0/0" << "m" << "" << "";

    QTest::newRow("situação lida") << "situacao" << "" << "NN" << "" << "" << "4/2 F" << "sucesso" << "NN" << "NN" << "0/0" << "" << "" << "";
    QTest::newRow("situação sem caixas") << "situacao" << "" << "NN" << "" << "" << "0/0 -" << "aviso_de_configuracao" << "NN" << "NN" << "0/0" << "sem_caixas" << "" << "";
    QTest::newRow("situação que falhou") << "situacao" << "falha" << "NN" << "" << "" << "" << "erro" << "NN" << "NN" << "0/0" << "m" << "" << "";
}

void tst_RegraDoDesfecho::desfechoDosFatos()
{
    QFETCH(QString, operacao);
    QFETCH(QString, parada);
    QFETCH(QString, meias);
    QFETCH(QString, nosCaixas);
    QFETCH(QString, noFim);
    QFETCH(QString, conferencia);
    QFETCH(QString, tipo);
    QFETCH(QString, meiasNoBanco);
    QFETCH(QString, escritas);
    QFETCH(QString, contagens);
    QFETCH(QString, mensagem);
    QFETCH(QString, linhaLida);
    QFETCH(QString, orientacao);

    FatosDaOperacao fatos;
    fatos.operacao = OperacaoDe(operacao);
    fatos.parada = ParadaDe(parada);
    fatos.outraOperacao = parada == QLatin1String("outra");
    if (fatos.parada != Parada::Nenhuma)
        fatos.mensagem = QStringLiteral("m");
    fatos.iniUsado = QStringLiteral("C:/loja/loxenda.ini");
    fatos.servidor = QStringLiteral("srv");
    fatos.caminho = QStringLiteral("D:/B.FDB");
    fatos.caixas = MeiaDe(meias.at(0).toLatin1());
    fatos.fim = MeiaDe(meias.at(1).toLatin1());
    if (!nosCaixas.isEmpty())
        fatos.lidoNosCaixas = Situacao(nosCaixas);
    if (!noFim.isEmpty()) {
        const QStringList antes = noFim.split(QStringLiteral(" antes "));
        fatos.lidoNoFim = Situacao(antes.at(0));
        if (antes.size() > 1)
            fatos.lidoAntesDoFim = Situacao(antes.at(1));
    }
    if (fatos.caixas == Gravado::Sim)
        fatos.linhasMsaut = fatos.lidoNosCaixas.value().caixas;
    if (fatos.fim == Gravado::Sim)
        fatos.linhasPadrao = fatos.lidoNoFim.value().registrosPadrao;
    fatos.fimGuardado = fatos.operacao == Desfecho::Operacao::Ativacao ? kFim : QDateTime();
    fatos.agora = kAgora;
    Conferencia(conferencia, fatos);

    const Desfecho desfecho = DesfechoDosFatos(fatos, Separadores());
    QCOMPARE(NomeDoDesfecho(desfecho.tipo), tipo);
    QCOMPARE(desfecho.operacao, fatos.operacao);
    QCOMPARE(LetraDe(desfecho.caixasNoBanco) + LetraDe(desfecho.fimNoBanco), meiasNoBanco);
    QCOMPARE(LetraDe(desfecho.caixasGravados) + LetraDe(desfecho.fimGravado), escritas);
    QCOMPARE(ContagemDe(desfecho.linhasMsaut) + u'/' + ContagemDe(desfecho.linhasPadrao), contagens);
    const QString linha = ConferenciaEsperada(linhaLida, fatos);
    QCOMPARE(desfecho.conferencia, linha);
    QCOMPARE(desfecho.mensagem, MensagemEsperada(mensagem, fatos, linha));
    QCOMPARE(desfecho.orientacao, OrientacaoEsperada(orientacao));
    // Read back: the outcome carries the state read; a state query's is its own.
    QCOMPARE(desfecho.conferido, linhaLida == QLatin1String("lida"));
    if (fatos.conferencia == FatosDaOperacao::Conferencia::Lida)
        QCOMPARE(desfecho.situacao.emContingencia, fatos.lida.emContingencia);
    QCOMPARE(desfecho.fim, fatos.fimGuardado);
    QCOMPARE(desfecho.iniUsado, fatos.iniUsado);
}

QTEST_GUILESS_MAIN(tst_RegraDoDesfecho)
#include "tst_RegraDoDesfecho.moc"
