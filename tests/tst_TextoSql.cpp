/*
 * Checks that NomesDosParametros lists the named :NAME parameters of an SQL text in order of first
 * appearance. A name is listed once, whatever its letter case. Colons inside quotes, comments, or
 * not followed by a name are skipped.
 */
#include "TextoSql.h"

#include <QtTest>

class tst_TextoSql : public QObject
{
    Q_OBJECT

private slots:
    void encontraOsParametrosNomeados_data();
    void encontraOsParametrosNomeados();
};

void tst_TextoSql::encontraOsParametrosNomeados_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("o comando da ativação") << "UPDATE PADRAO P SET P.fimcontigencianfce = :FIM" << "FIM";
    QTest::newRow("sem parâmetros") << "UPDATE msaut M SET M.emitircontigencia = 'Y'" << "";
    QTest::newRow("vários") << "UPDATE t SET a=:A, b = :b_2 WHERE c=:C" << "A,b_2,C";
    // ":a" repeats ":A" in another case, so only the first spelling is kept.
    QTest::newRow("repetido, em outra caixa") << "UPDATE t SET a = :A WHERE b = :a OR c = :B" << "A,B";
    QTest::newRow("dentro de aspas fica") << "UPDATE t SET a = ':A', \"x:y\" = :B" << "B";
    QTest::newRow("aspas dobradas") << "UPDATE t SET a = 'it''s :A' WHERE b = :B" << "B";
    QTest::newRow("comentários ficam") << "UPDATE t SET a = :A -- :B\n/* :C */ WHERE d = :D" << "A,D";
    QTest::newRow("dois pontos soltos") << "SELECT a : b FROM t" << "";
    // An unclosed quote runs to the end, so the colon inside it is never read.
    QTest::newRow("aspa sem fechar") << "SELECT ':A" << "";
}

void tst_TextoSql::encontraOsParametrosNomeados()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    // Joining with commas makes an empty list compare equal to "".
    QCOMPARE(NomesDosParametros(sql).join(u','), esperado);
}

QTEST_GUILESS_MAIN(tst_TextoSql)
#include "tst_TextoSql.moc"
