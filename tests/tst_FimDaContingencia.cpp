#include "EAvisoConfiguracao.h"
#include "FimDaContingencia.h"

#include <QtTest>

class tst_FimDaContingencia : public QObject
{
    Q_OBJECT

private slots:
    void fimPadraoQuatroDiasDepoisAsDez_data();
    void fimPadraoQuatroDiasDepoisAsDez();
    void separadoresVemDoLocal_data();
    void separadoresVemDoLocal();
    void momentoEscritoComOsSeparadores();
    void fimPrecisaEstarNoFuturo();
};

void tst_FimDaContingencia::fimPadraoQuatroDiasDepoisAsDez_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("meio do mês") << QDate(2026, 12, 15) << QDate(2026, 12, 19);
    QTest::newRow("28 de mês de 30 dias") << QDate(2026, 9, 28) << QDate(2026, 10, 2);
    QTest::newRow("virada do ano") << QDate(2026, 12, 30) << QDate(2027, 1, 3);
    QTest::newRow("fevereiro bissexto") << QDate(2028, 2, 27) << QDate(2028, 3, 2);
    QTest::newRow("fevereiro comum") << QDate(2027, 2, 26) << QDate(2027, 3, 2);
}

void tst_FimDaContingencia::fimPadraoQuatroDiasDepoisAsDez()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, fim);
    QCOMPARE(DataFimPadrao(hoje), fim);
    QCOMPARE(HoraFimPadrao(), QTime(10, 0, 0, 0));
}

void tst_FimDaContingencia::separadoresVemDoLocal_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("hora");
    QTest::newRow("pt_BR") << "pt_BR" << "/" << ":";
    QTest::newRow("de_DE") << "de_DE" << "." << ":";
    QTest::newRow("nl_NL") << "nl_NL" << "-" << ":";
    QTest::newRow("fi_FI") << "fi_FI" << "." << ".";
    QTest::newRow("C") << "C" << "/" << ":";
}

void tst_FimDaContingencia::separadoresVemDoLocal()
{
    QFETCH(QString, local);
    QFETCH(QString, data);
    QFETCH(QString, hora);
    const Separadores s = Separadores::DoLocal(QLocale(local));
    QCOMPARE(QString(s.data), data);
    QCOMPARE(QString(s.hora), hora);
}

void tst_FimDaContingencia::momentoEscritoComOsSeparadores()
{
    const QDateTime momento(QDate(2027, 1, 3), QTime(9, 5, 42, 120));
    QCOMPARE(FormatarMomento(momento, {}, true), QStringLiteral("03/01/2027 às 09:05"));
    QCOMPARE(FormatarMomento(momento, {}, false), QStringLiteral("03/01/2027 09:05"));
    QCOMPARE(FormatarMomento(momento, {u'.', u'.'}, true), QStringLiteral("03.01.2027 às 09.05"));
    // The chosen end moment drops what the pickers hold beyond their own part and the seconds.
    QCOMPARE(ComporFim(QDate(2027, 1, 3), QTime(23, 59, 59, 999)), QDateTime(QDate(2027, 1, 3), QTime(23, 59)));
}

void tst_FimDaContingencia::fimPrecisaEstarNoFuturo()
{
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0, 30, 500));
    const QDateTime mesmoMinuto(QDate(2026, 12, 15), QTime(10, 0));
    ValidarFim(agora.addMSecs(1), agora, {});
    const QList<QPair<QDateTime, QString>> recusados {{mesmoMinuto, QStringLiteral("15-12-2026 às 10h00")},
                                                      {agora, QStringLiteral("15-12-2026 às 10h00")},
                                                      {agora.addDays(-1), QStringLiteral("14-12-2026 às 10h00")}};
    for (const auto &[fim, escrito] : recusados) {
        try {
            ValidarFim(fim, agora, {u'-', u'h'});
            QFAIL("aceitou um fim que não está no futuro");
        } catch (const EAvisoConfiguracao &aviso) {
            QCOMPARE(aviso.Message(), QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (") + escrito
                                          + QStringLiteral(") já passou. Escolha uma data/hora no futuro."));
        }
    }
    QVERIFY_EXCEPTION_THROWN(ValidarFim(mesmoMinuto, mesmoMinuto, {}), EAvisoConfiguracao);
}

QTEST_GUILESS_MAIN(tst_FimDaContingencia)
#include "tst_FimDaContingencia.moc"
