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
    QTest::addColumn<QList<QDateTime>>("fins");
    QTest::addColumn<QString>("texto");

    const QDateTime futuro(QDate(2026, 12, 19), QTime(10, 0));
    const QDateTime passado(QDate(2026, 12, 14), QTime(10, 0));
    QTest::newRow("todos ativos") << 4 << 4 << QList<QDateTime> {futuro}
                                  << "Contingência ATIVA em 4 de 4 caixas, até 19/12/2026 às 10:00";
    QTest::newRow("alguns ativos") << 4 << 2 << QList<QDateTime> {futuro}
                                   << "Contingência ATIVA em 2 de 4 caixas, até 19/12/2026 às 10:00";
    QTest::newRow("fim já passou") << 4 << 4 << QList<QDateTime> {passado}
                                   << "Contingência ATIVA em 4 de 4 caixas, mas o fim da contingência (14/12/2026 às "
                                      "10:00) já passou";
    QTest::newRow("sem fim gravado") << 3 << 3 << QList<QDateTime> {}
                                     << "Contingência ATIVA em 3 de 3 caixas, sem fim da contingência gravado";
    QTest::newRow("fins diferentes") << 2 << 2 << QList<QDateTime> {passado, futuro}
                                     << "Contingência ATIVA em 2 de 2 caixas, com fins diferentes gravados: 14/12/2026 "
                                        "às 10:00; 19/12/2026 às 10:00";
    QTest::newRow("todos desativados") << 4 << 0 << QList<QDateTime> {} << "Contingência DESATIVADA em todos os 4 caixas";
    QTest::newRow("desativados com fim") << 4 << 0 << QList<QDateTime> {futuro}
                                         << "Contingência DESATIVADA em todos os 4 caixas, mas ainda há fim da "
                                            "contingência gravado: 19/12/2026 às 10:00";
    QTest::newRow("um caixa") << 1 << 0 << QList<QDateTime> {} << "Contingência DESATIVADA no único caixa";
    QTest::newRow("nenhum caixa") << 0 << 0 << QList<QDateTime> {} << "Nenhum caixa cadastrado (a tabela msaut está vazia)";
}

void tst_SituacaoDosCaixas::situacaoEmUmaLinha()
{
    QFETCH(int, caixas);
    QFETCH(int, ativos);
    QFETCH(QList<QDateTime>, fins);
    const QDateTime agora(QDate(2026, 12, 15), QTime(9, 0));
    QTEST(TextoSituacao({caixas, ativos, fins}, agora, {}), "texto");
}

QTEST_GUILESS_MAIN(tst_SituacaoDosCaixas)
#include "tst_SituacaoDosCaixas.moc"
