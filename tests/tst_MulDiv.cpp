#include "MulDiv.h"

#include <QtTest>
#include <limits>

// a * b / c as Windows computes it, which the window's sizes follow: the portable one must agree with
// Windows' own, which the same table checks when this runs on Windows.
class tst_MulDiv : public QObject
{
    Q_OBJECT

private slots:
    void comoOWindows_data();
    void comoOWindows();
};

void tst_MulDiv::comoOWindows_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("esperado");
    constexpr int maior = std::numeric_limits<int>::max();
    QTest::newRow("exato") << 12 << 144 << 96 << 18;
    QTest::newRow("arredonda para cima") << 18 << 120 << 96 << 23;     // 22.5
    QTest::newRow("arredonda para baixo") << 17 << 120 << 96 << 21;    // 21.25
    QTest::newRow("meio negativo se afasta do zero") << -3 << 1 << 2 << -2;
    QTest::newRow("divisor negativo") << 3 << 1 << -2 << -2;
    QTest::newRow("os dois negativos") << -3 << 1 << -2 << 2;
    QTest::newRow("produto além de 32 bits") << 100000 << 100000 << 100000 << 100000;
    QTest::newRow("divisor zero") << 1 << 1 << 0 << -1;
    QTest::newRow("resultado além de 32 bits") << maior << 2 << 1 << -1;
}

void tst_MulDiv::comoOWindows()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QTEST(plataforma::MulDiv(a, b, c), "esperado");
}

QTEST_GUILESS_MAIN(tst_MulDiv)
#include "tst_MulDiv.moc"
