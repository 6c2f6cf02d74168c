/*
 * Data-driven test for the one-line status text of the terminals. Each row gives a terminal count,
 * an active count, the stored end moments and a count of terminals holding another value. The test
 * builds a SituacaoDosCaixas from these rows and compares TextoSituacao against a fixed "now", so
 * the wording for each mix of counts and end moments is pinned down.
 */
#include "SituacaoDosCaixas.h"

#include <QtTest>

class tst_SituacaoDosCaixas : public QObject
{
    Q_OBJECT

private slots:
    void situacaoEmUmaLinha_data();
    void situacaoEmUmaLinha();
};

void tst_SituacaoDosCaixas::situacaoEmUmaLinha_data()
{
    QTest::addColumn<int>("caixas");
    QTest::addColumn<int>("ativos");
    // The stored end moments. An empty list means none is stored, one gives the "até" or "já
    // passou" clause, and two different ones are listed in the given order, separated by "; ".
    QTest::addColumn<QList<QDateTime>>("fins");
    QTest::addColumn<int>("outros"); // neither 'Y' nor 'N'
    QTest::addColumn<QString>("texto");

    // The past and future moments bracket the fixed moment set in situacaoEmUmaLinha. Which one a
    // row uses decides between "até …" and "… já passou".
    const QDateTime futuro(QDate(2026, 12, 19), QTime(10, 0));
    const QDateTime passado(QDate(2026, 12, 14), QTime(10, 0));
    QTest::newRow("todos ativos") << 4 << 4 << QList<QDateTime> {futuro} << 0
                                  << "Contingência ATIVA em 4 de 4 caixas, até 19/12/2026 às 10:00";
    QTest::newRow("alguns ativos") << 4 << 2 << QList<QDateTime> {futuro} << 0
                                   << "Contingência ATIVA em 2 de 4 caixas, até 19/12/2026 às 10:00";
    QTest::newRow("fim já passou") << 4 << 4 << QList<QDateTime> {passado} << 0
                                   << "Contingência ATIVA em 4 de 4 caixas, mas o fim da contingência (14/12/2026 às "
                                      "10:00) já passou";
    QTest::newRow("sem fim gravado") << 3 << 3 << QList<QDateTime> {} << 0
                                     << "Contingência ATIVA em 3 de 3 caixas, sem fim da contingência gravado";
    QTest::newRow("fins diferentes") << 2 << 2 << QList<QDateTime> {passado, futuro} << 0
                                     << "Contingência ATIVA em 2 de 2 caixas, com fins diferentes gravados: 14/12/2026 "
                                        "às 10:00; 19/12/2026 às 10:00";
    QTest::newRow("todos desativados") << 4 << 0 << QList<QDateTime> {} << 0 << "Contingência DESATIVADA em todos os 4 caixas";
    // With no terminal active, a stored end moment is still reported, because it is left over.
    QTest::newRow("desativados com fim") << 4 << 0 << QList<QDateTime> {futuro} << 0
                                         << "Contingência DESATIVADA em todos os 4 caixas, mas ainda há fim da "
                                            "contingência gravado: 19/12/2026 às 10:00";
    QTest::newRow("um caixa") << 1 << 0 << QList<QDateTime> {} << 0 << "Contingência DESATIVADA no único caixa";
    // Zero terminals gives the empty-table text, whatever the other columns hold.
    QTest::newRow("nenhum caixa") << 0 << 0 << QList<QDateTime> {} << 0 << "Nenhum caixa cadastrado (a tabela msaut está vazia)";
    // A value the switch never writes ('S', 'y', NULL) is neither on nor off.
    QTest::newRow("um com outro valor") << 4 << 0 << QList<QDateTime> {} << 1
                                        << "Contingência DESATIVADA em 3 de 4 caixas (1 caixa com outro valor que não "
                                           "'Y' nem 'N')";
    // The deactivated count is caixas − ativos − outros. In the row above, 4 − 0 − 1 = 3 gives
    // "DESATIVADA em 3 de 4". Here the active branch names ativos, and the other-value note comes
    // before the end-moment clause.
    QTest::newRow("ativos e com outro valor") << 4 << 2 << QList<QDateTime> {futuro} << 2
                                              << "Contingência ATIVA em 2 de 4 caixas (2 caixas com outro valor que não "
                                                 "'Y' nem 'N'), até 19/12/2026 às 10:00";
}

void tst_SituacaoDosCaixas::situacaoEmUmaLinha()
{
    QFETCH(int, caixas);
    QFETCH(int, ativos);
    QFETCH(QList<QDateTime>, fins);
    QFETCH(int, outros);
    // The first three fields are brace-initialised; the other-value count is set afterwards.
    SituacaoDosCaixas situacao {caixas, ativos, fins};
    situacao.comOutroValor = outros;
    // A fixed moment keeps the expected texts independent of the machine's clock.
    const QDateTime agora(QDate(2026, 12, 15), QTime(9, 0));
    QTEST(TextoSituacao(situacao, agora, {}), "texto");
}

QTEST_GUILESS_MAIN(tst_SituacaoDosCaixas)
#include "tst_SituacaoDosCaixas.moc"
