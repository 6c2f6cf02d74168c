#include "RegraDoDesfecho.h"
#include "Textos.h"

#include <QtTest>

// The outcome decided from every combination of facts that an operation can meet, without a server.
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

Desfecho::Operacao OperacaoDe(const QString &nome)
{
    if (nome == QLatin1String("desativar"))
        return Desfecho::Operacao::Desativacao;
    return nome == QLatin1String("situacao") ? Desfecho::Operacao::Situacao : Desfecho::Operacao::Ativacao;
}

Parada ParadaDe(const QString &nome)
{
    if (nome == QLatin1String("falha"))
        return Parada::Falha;
    if (nome == QLatin1String("fim_nao_futuro"))
        return Parada::FimNaoFuturo;
    if (nome == QLatin1String("aviso"))
        return Parada::AvisoDeConfiguracao;
    if (nome.isEmpty())
        return Parada::Nenhuma;
    qFatal("parada desconhecida: %s", qPrintable(nome));
}

// "caixas/em contingência", then the end moments stored, F (the one asked for), X (another), FX (both) or
// - (none), then "registros/com fim" of PADRAO (by default: one row, holding the moment when there is one).
SituacaoDosCaixas Situacao(const QString &texto)
{
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("[/ ]")));
    SituacaoDosCaixas lida;
    lida.caixas = partes.at(0).toInt();
    lida.emContingencia = partes.at(1).toInt();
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

// "" not read back, "falhou", or the state read (as above).
void Conferencia(const QString &texto, FatosDaOperacao &fatos)
{
    if (texto.isEmpty())
        return;
    if (texto == QLatin1String("falhou")) {
        fatos.conferencia = FatosDaOperacao::Conferencia::Falhou;
        return;
    }
    fatos.conferencia = FatosDaOperacao::Conferencia::Lida;
    fatos.lida = Situacao(texto);
}

QString LetraDe(Gravado gravado)
{
    return gravado == Gravado::Sim ? QStringLiteral("S") : gravado == Gravado::Nao ? QStringLiteral("N") : QStringLiteral("?");
}

} // namespace

void tst_RegraDoDesfecho::desfechoDosFatos_data()
{
    // The halves: S committed and answered, N not written (or rolled back), ? its commit sent and unanswered.
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("parada");
    QTest::addColumn<QString>("meias");        // terminals, end moment, as the operation knows them
    QTest::addColumn<QString>("nosCaixas");    // what the terminals' statement read; "" none
    QTest::addColumn<QString>("noFim");        // what the end moment's statement read; "" none
    QTest::addColumn<QString>("conferencia");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("meiasNoBanco"); // what the outcome says each half is now

    QTest::newRow("ativação inteira") << "ativar" << "" << "SS" << "4/4" << "4/4 F" << "" << "sucesso" << "SS";
    QTest::newRow("desativação inteira") << "desativar" << "" << "SS" << "4/0" << "4/0 - 2/0" << "" << "sucesso" << "SS";
    QTest::newRow("ativação com PADRAO vazia") << "ativar" << "" << "SS" << "2/2" << "2/2 - 0/0" << "" << "parcial" << "SN";
    QTest::newRow("desativação com PADRAO vazia") << "desativar" << "" << "SS" << "2/0" << "2/0 - 0/0" << "" << "sucesso" << "SS";
    QTest::newRow("fim no passado") << "ativar" << "fim_nao_futuro" << "NN" << "" << "" << "" << "fim_nao_futuro" << "NN";
    QTest::newRow("sem configuração") << "desativar" << "aviso" << "NN" << "" << "" << "" << "aviso_de_configuracao" << "NN";
    // The terminals' statement committed, and found no terminal.
    QTest::newRow("sem caixas") << "ativar" << "" << "SN" << "0/0" << "" << "" << "aviso_de_configuracao" << "NN";
    QTest::newRow("falha ao conectar") << "ativar" << "falha" << "NN" << "" << "" << "" << "erro" << "NN";
    QTest::newRow("falha do segundo comando") << "ativar" << "falha" << "SN" << "4/4" << "" << "" << "parcial" << "SN";
    QTest::newRow("falha do segundo na desativação") << "desativar" << "falha" << "SN" << "4/0" << "" << "" << "parcial" << "SN";

    // What the statements read in their own transactions: a trigger, or another operation, decides.
    QTest::newRow("gatilho mantém um caixa fora") << "ativar" << "" << "SS" << "4/3" << "4/3 F" << "" << "parcial" << "NS";
    QTest::newRow("gatilho mantém um caixa em contingência") << "desativar" << "" << "SS" << "4/1" << "4/1 -" << "" << "parcial" << "NS";
    QTest::newRow("gatilho anula o fim") << "ativar" << "" << "SS" << "4/4" << "4/4 - 1/0" << "" << "parcial" << "SN";
    QTest::newRow("gatilho anula um de dois padrões") << "ativar" << "" << "SS" << "4/4" << "4/4 F 2/1" << "" << "parcial" << "SN";
    QTest::newRow("gatilho troca o fim") << "ativar" << "" << "SS" << "4/4" << "4/4 X" << "" << "parcial" << "SN";
    QTest::newRow("dois fins diferentes") << "ativar" << "" << "SS" << "4/4" << "4/4 FX 2/2" << "" << "parcial" << "SN";
    QTest::newRow("gatilho devolve o fim na desativação") << "desativar" << "" << "SS" << "4/0" << "4/0 X" << "" << "parcial" << "SN";
    QTest::newRow("gatilhos nas duas tabelas") << "ativar" << "" << "SS" << "4/0" << "4/0 - 1/0" << "" << "erro" << "NN";
    // The end moment's statement found the terminals switched back and was rolled back.
    QTest::newRow("outra desativação no meio") << "ativar" << "falha" << "SN" << "4/4" << "4/0 -" << "" << "erro" << "NN";
    QTest::newRow("outra ativação no meio") << "desativar" << "falha" << "SN" << "4/0" << "4/4 F" << "" << "erro" << "NN";
    // A statement failed on another operation's commit: the read back decides what was answered too.
    QTest::newRow("conflito no segundo, lido desfeito") << "ativar" << "falha" << "SN" << "4/4" << "" << "4/0 -" << "erro" << "NN";
    QTest::newRow("conflito no segundo, lido intacto") << "ativar" << "falha" << "SN" << "4/4" << "" << "4/4 X" << "parcial" << "SN";

    // A lost answer: the half in doubt is what the read back finds.
    QTest::newRow("caixas perdidos, lidos gravados") << "ativar" << "falha" << "?N" << "" << "" << "4/4 -" << "parcial" << "SN";
    QTest::newRow("caixas perdidos, lidos intactos") << "ativar" << "falha" << "?N" << "" << "" << "4/0 -" << "erro" << "NN";
    QTest::newRow("caixas perdidos, lidos em parte") << "ativar" << "falha" << "?N" << "" << "" << "4/3 -" << "erro" << "NN";
    QTest::newRow("fim perdido, lido gravado") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 F" << "sucesso" << "SS";
    QTest::newRow("fim perdido, lido ausente") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 -" << "parcial" << "SN";
    QTest::newRow("fim perdido, lido outro") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 X" << "parcial" << "SN";
    QTest::newRow("fim perdido, lido nulo num de dois") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/4 F 2/1" << "parcial" << "SN";
    QTest::newRow("desativação, fim perdido, lido limpo") << "desativar" << "falha" << "S?" << "4/0" << "" << "4/0 -" << "sucesso" << "SS";
    QTest::newRow("desativação, fim perdido, lido ainda lá") << "desativar" << "falha" << "S?" << "4/0" << "" << "4/0 F" << "parcial" << "SN";
    // The read back is later than the answer: what it finds stands, whoever else wrote.
    QTest::newRow("caixas respondidos, lidos desfeitos") << "ativar" << "falha" << "S?" << "4/4" << "" << "4/0 F" << "parcial" << "NS";

    // The read back failed too: what is in doubt stays in doubt.
    QTest::newRow("caixas perdidos, sem conferência") << "ativar" << "falha" << "?N" << "" << "" << "falhou" << "incerto" << "?N";
    QTest::newRow("fim perdido, sem conferência") << "ativar" << "falha" << "S?" << "4/4" << "" << "falhou" << "incerto" << "S?";
    QTest::newRow("desativação sem conferência") << "desativar" << "falha" << "S?" << "4/0" << "" << "falhou" << "incerto" << "S?";

    QTest::newRow("situação lida") << "situacao" << "" << "NN" << "" << "" << "4/2 F" << "sucesso" << "NN";
    QTest::newRow("situação sem caixas") << "situacao" << "" << "NN" << "" << "" << "0/0 -" << "aviso_de_configuracao" << "NN";
    QTest::newRow("situação que falhou") << "situacao" << "falha" << "NN" << "" << "" << "" << "erro" << "NN";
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

    FatosDaOperacao fatos;
    fatos.operacao = OperacaoDe(operacao);
    fatos.parada = ParadaDe(parada);
    fatos.caixas = MeiaDe(meias.at(0).toLatin1());
    fatos.fim = MeiaDe(meias.at(1).toLatin1());
    if (!nosCaixas.isEmpty())
        fatos.lidoNosCaixas = Situacao(nosCaixas);
    if (!noFim.isEmpty())
        fatos.lidoNoFim = Situacao(noFim);
    fatos.fimGuardado = kFim;
    Conferencia(conferencia, fatos);

    const DecisaoDoDesfecho decisao = DecidirDesfecho(fatos);
    QCOMPARE(NomeDoDesfecho(decisao.tipo), tipo);
    QCOMPARE(LetraDe(decisao.caixas) + LetraDe(decisao.fim), meiasNoBanco);
}

QTEST_GUILESS_MAIN(tst_RegraDoDesfecho)
#include "tst_RegraDoDesfecho.moc"
