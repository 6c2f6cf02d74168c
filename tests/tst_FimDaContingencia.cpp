/*
 * Pins the rules for when a contingency ends. The default end is four days after today at 10:00,
 * and the date and time separators come from the locale. FormatarMomento writes a moment with
 * those separators, and ComporFim joins the pickers' date and time to the minute. ValidarFim
 * refuses an end that is not in the future or that falls in the hour skipped when daylight saving
 * time starts, throwing EFimRecusado with the warning the user sees, written with the separators
 * it was given.
 */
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
    void horaPuladaDitaComoTal_data();
    void horaPuladaDitaComoTal();
};

void tst_FimDaContingencia::fimPadraoQuatroDiasDepoisAsDez_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("meio do mês") << QDate(2026, 12, 15) << QDate(2026, 12, 19);
    // Four days are added with month and year carried over: 28 September plus 4 is 2 October.
    QTest::newRow("28 de mês de 30 dias") << QDate(2026, 9, 28) << QDate(2026, 10, 2);
    QTest::newRow("virada do ano") << QDate(2026, 12, 30) << QDate(2027, 1, 3);
    // In a leap year, 27 February plus 4 passes 29 February and lands on 2 March; in a common
    // year, 26 February does.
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
    // Finnish uses a dot for both, so the time separator is not fixed as a colon.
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
    // An empty Separadores writes with / and :, true puts "às" between date and time, and seconds
    // and milliseconds are not written.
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
    // One millisecond after now is accepted: the end is compared with now to the millisecond, not
    // to the minute.
    ValidarFim(agora.addMSecs(1), agora, {});
    // The start of now's minute, now itself and the day before are all refused; the message writes
    // the end without seconds, so the first two read alike.
    const QList<QPair<QDateTime, QString>> recusados {{mesmoMinuto, QStringLiteral("15-12-2026 às 10h00")},
                                                      {agora, QStringLiteral("15-12-2026 às 10h00")},
                                                      {agora.addDays(-1), QStringLiteral("14-12-2026 às 10h00")}};
    for (const auto &[fim, escrito] : recusados) {
        try {
            ValidarFim(fim, agora, {u'-', u'h'});
            QFAIL("aceitou um fim que não está no futuro");
        } catch (const EFimRecusado &aviso) {
            QCOMPARE(aviso.Message(), QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (") + escrito
                                          + QStringLiteral(") já passou. Escolha uma data/hora no futuro."));
        }
    }
    // An end equal to now is not in the future.
    QVERIFY_EXCEPTION_THROWN(ValidarFim(mesmoMinuto, mesmoMinuto, {}), EFimRecusado);
}

void tst_FimDaContingencia::horaPuladaDitaComoTal_data()
{
    QTest::addColumn<QByteArray>("fuso");
    QTest::addColumn<QDateTime>("pulado"); // a date and time of day the fuso's clock skips
    QTest::addColumn<QDateTime>("valido"); // the first minute after the skipped hour
    QTest::addColumn<QString>("escrito");
    // Per this data, 01:30 on 28 March 2027 does not exist in Lisbon, and 02:00 is the first valid
    // minute after the skip.
    QTest::newRow("Lisboa, 2027") << QByteArray("Europe/Lisbon") << QDateTime(QDate(2027, 3, 28), QTime(1, 30))
                                  << QDateTime(QDate(2027, 3, 28), QTime(2, 0)) << "28/03/2027 às 01:30";
    // Already past, and skipped: the skip is what is said.
    QTest::newRow("São Paulo, 2018") << QByteArray("America/Sao_Paulo") << QDateTime(QDate(2018, 11, 4), QTime(0, 0))
                                     << QDateTime(QDate(2018, 11, 4), QTime(1, 0)) << "04/11/2018 às 00:00";
}

// A time in the hour the clock skips when daylight saving time begins is no moment at all: the warning says
// so, instead of calling it past.
void tst_FimDaContingencia::horaPuladaDitaComoTal()
{
#ifdef _WIN32
    QSKIP("a Windows process keeps the system's time zone: TZ does not move it");
#endif
    QFETCH(QByteArray, fuso);
    QFETCH(QDateTime, pulado);
    QFETCH(QDateTime, valido);
    QFETCH(QString, escrito);
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", fuso);
    // TZ is put back, or removed if it was unset, however the test leaves, so later tests see the
    // zone they started with.
    const auto voltar = qScopeGuard([&] { antes.isNull() ? qunsetenv("TZ") : qputenv("TZ", antes); });
    // Put together here, under this zone, as the pickers and the command line do.
    const QDateTime fimPulado = ComporFim(pulado.date(), pulado.time());
    const QDateTime fimValido = ComporFim(valido.date(), valido.time());
    QVERIFY(CaiNaHoraPulada(fimPulado));
    QVERIFY(!CaiNaHoraPulada(fimValido));
    // An invalid QDateTime is not reported as falling in the skipped hour.
    QVERIFY(!CaiNaHoraPulada(QDateTime()));
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0));
    try {
        // The skip is checked before the past: the São Paulo end is long past, yet the message is
        // about the skipped hour.
        ValidarFim(fimPulado, agora, {});
        QFAIL("aceitou uma hora que o relógio pula");
    } catch (const EFimRecusado &aviso) {
        QCOMPARE(aviso.Message(), QStringLiteral("DATA/HORA INVÁLIDA!\r\n\r\nO fim da contingência (") + escrito
                                      + QStringLiteral(") cai na hora que o relógio deste computador pula quando começa "
                                                       "o horário de verão: esse horário não existe neste dia. Escolha "
                                                       "outra hora."));
    }
    // The valid minute is validated only when it lies after now, which holds for Lisbon 2027 and
    // not for São Paulo 2018.
    if (fimValido > agora)
        ValidarFim(fimValido, agora, {});
}

QTEST_GUILESS_MAIN(tst_FimDaContingencia)
#include "tst_FimDaContingencia.moc"
