/*
 * Checks, on moments the test supplies instead of a clock, how PrazoDaEtapa turns a call's
 * deadline and an optional operation bound into the seconds the operator is shown and the time
 * each call may still wait. Shown seconds are rounded up from milliseconds. With no step started,
 * each call gets its whole deadline. After Iniciar, the calls share one end: the earlier of the
 * start plus the deadline and the operation's bound. Encerrar goes back to per-call deadlines.
 */
#include "PrazoDaEtapa.h"

#include <QtTest>

using namespace std::chrono_literals;

// A step's bound as the operator is shown it and what each of its calls may still wait, on moments given
// by the test.
class tst_PrazoDaEtapa : public QObject
{
    Q_OBJECT

private slots:
    void segundosArredondados_data();
    void segundosArredondados();
    void semEtapaCadaChamadaTemOSeu();
    void etapa_data();
    void etapa();
    void encerrarVoltaAoPrazoDaChamada();
};

// Rounding is upward: 1 ms shows as 1 s, 20001 ms as 21 s and 9500 ms as 10 s, and only zero stays
// 0.
void tst_PrazoDaEtapa::segundosArredondados_data()
{
    QTest::addColumn<int>("milissegundos");
    QTest::addColumn<int>("segundos");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("um milissegundo é um segundo") << 1 << 1;
    QTest::newRow("exato") << 20000 << 20;
    QTest::newRow("um pouco mais") << 20001 << 21;
    QTest::newRow("meio") << 9500 << 10;
}

void tst_PrazoDaEtapa::segundosArredondados()
{
    QFETCH(int, milissegundos);
    QFETCH(int, segundos);
    QCOMPARE(SegundosArredondados(std::chrono::milliseconds(milissegundos)), segundos);
}

void tst_PrazoDaEtapa::semEtapaCadaChamadaTemOSeu()
{
    const PrazoDaEtapa etapa;
    const PrazoDaEtapa::Momento agora {};
    // With no step started the moment is ignored, so a call an hour later still gets its whole
    // 1500 ms, shown as 2 s.
    QCOMPARE(etapa.DaChamada(agora, 20s), std::chrono::milliseconds(20s));
    QCOMPARE(etapa.DaChamada(agora + 1h, 1500ms), 1500ms);
    QCOMPARE(etapa.Segundos(1500ms), 2);
}

void tst_PrazoDaEtapa::etapa_data()
{
    QTest::addColumn<int>("prazo");    // the calls' deadline, ms
    QTest::addColumn<int>("ate");      // the operation's bound from the step's start, ms; -1: none
    QTest::addColumn<int>("segundos"); // the step's bound as shown
    QTest::addColumn<int>("depois");   // ms into the step, when a call is made
    QTest::addColumn<int>("resta");    // what that call may wait, ms
    // In row one the step ends 20000 ms after its start, so a call 7000 ms in may wait 13000 ms.
    // With a bound at 9200 ms the end moves there, shown as 10 s, and a call 2000 ms in gets 7200
    // ms.
    QTest::newRow("sem limite da operação") << 20000 << -1 << 20 << 7000 << 13000;
    QTest::newRow("o limite da operação vem antes") << 20000 << 9200 << 10 << 2000 << 7200;
    QTest::newRow("o limite da operação vem depois") << 20000 << 30000 << 20 << 0 << 20000;
    QTest::newRow("passado o fim: nada") << 20000 << -1 << 20 << 25000 << 0;
    // A bound already 500 ms before the start shows 0 s and leaves a wait of 0, not a negative
    // one.
    QTest::newRow("o limite já passou") << 20000 << -500 << 0 << 0 << 0;
}

void tst_PrazoDaEtapa::etapa()
{
    QFETCH(int, prazo);
    QFETCH(int, ate);
    QFETCH(int, segundos);
    QFETCH(int, depois);
    QFETCH(int, resta);
    const PrazoDaEtapa::Momento inicio = PrazoDaEtapa::Momento {} + 1h;
    std::optional<PrazoDaEtapa::Momento> limite;
    if (ate != -1)
        limite = inicio + std::chrono::milliseconds(ate);
    PrazoDaEtapa etapa;
    QCOMPARE(etapa.Iniciar(inicio, std::chrono::milliseconds(prazo), limite), segundos);
    QCOMPARE(etapa.Segundos(std::chrono::milliseconds(prazo)), segundos);
    QCOMPARE(etapa.DaChamada(inicio + std::chrono::milliseconds(depois), std::chrono::milliseconds(prazo)),
             std::chrono::milliseconds(resta));
}

void tst_PrazoDaEtapa::encerrarVoltaAoPrazoDaChamada()
{
    const PrazoDaEtapa::Momento inicio {};
    PrazoDaEtapa etapa;
    // Encerrar drops the 3 s bound: Segundos goes back to 20, and a call 10 s after the start gets
    // the full 20 s again.
    etapa.Iniciar(inicio, 20s, inicio + 3s);
    QCOMPARE(etapa.Segundos(20s), 3);
    etapa.Encerrar();
    QCOMPARE(etapa.Segundos(20s), 20);
    QCOMPARE(etapa.DaChamada(inicio + 10s, 20s), std::chrono::milliseconds(20s));
}

QTEST_GUILESS_MAIN(tst_PrazoDaEtapa)
#include "tst_PrazoDaEtapa.moc"
