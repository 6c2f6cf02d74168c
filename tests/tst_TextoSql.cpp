#include "TextoSql.h"

#include <QtTest>

class tst_TextoSql : public QObject
{
    Q_OBJECT

private slots:
    void trocaParametrosNomeadosPorPosicionais_data();
    void trocaParametrosNomeadosPorPosicionais();
};

void tst_TextoSql::trocaParametrosNomeadosPorPosicionais_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("o comando da ativação") << "UPDATE PADRAO P SET P.fimcontigencianfce = :FIM"
                                           << "UPDATE PADRAO P SET P.fimcontigencianfce = ?";
    QTest::newRow("sem parâmetros") << "UPDATE msaut M SET M.emitircontigencia = 'Y'"
                                    << "UPDATE msaut M SET M.emitircontigencia = 'Y'";
    QTest::newRow("vários") << "UPDATE t SET a=:A, b = :b_2 WHERE c=:C" << "UPDATE t SET a=?, b = ? WHERE c=?";
    QTest::newRow("dentro de aspas fica") << "UPDATE t SET a = ':A', \"x:y\" = :B" << "UPDATE t SET a = ':A', \"x:y\" = ?";
    QTest::newRow("aspas dobradas") << "UPDATE t SET a = 'it''s :A' WHERE b = :B" << "UPDATE t SET a = 'it''s :A' WHERE b = ?";
    QTest::newRow("comentários ficam") << "UPDATE t SET a = :A -- :B\n/* :C */ WHERE d = :D"
                                       << "UPDATE t SET a = ? -- :B\n/* :C */ WHERE d = ?";
    QTest::newRow("dois pontos soltos") << "SELECT a : b FROM t" << "SELECT a : b FROM t";
    QTest::newRow("aspa sem fechar") << "SELECT ':A" << "SELECT ':A";
}

void tst_TextoSql::trocaParametrosNomeadosPorPosicionais()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(ComParametrosPosicionais(sql), esperado);
}

QTEST_GUILESS_MAIN(tst_TextoSql)
#include "tst_TextoSql.moc"
