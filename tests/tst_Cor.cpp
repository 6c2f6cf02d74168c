#include "Cor.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

class tst_Cor : public QObject
{
    Q_OBJECT

private slots:
    void ajustaCores_data();
    void ajustaCores();
    void resolveCores();
};

void tst_Cor::ajustaCores_data()
{
    QTest::addColumn<int>("componente");
    QTest::addColumn<float>("fator");
    QTest::addColumn<int>("esperado");
    QTest::newRow("escurece 10") << 10 << -0.15f << 8;
    QTest::newRow("escurece 110") << 110 << -0.15f << 93;
    QTest::newRow("escurece 190") << 190 << -0.15f << 161;
    QTest::newRow("escurece 250") << 250 << -0.15f << 212;
    QTest::newRow("escurece 0") << 0 << -0.15f << 0;
    QTest::newRow("escurece 255") << 255 << -0.15f << 217;
    QTest::newRow("clareia 255") << 255 << 0.12f << 255;
    QTest::newRow("clareia 0") << 0 << 0.12f << 31;
    QTest::newRow("clareia 42") << 42 << 0.12f << 68;
    QTest::newRow("fator além de 1 satura") << 100 << 2.0f << 255;
    QTest::newRow("fator abaixo de -1 satura") << 100 << -2.0f << 0;
}

void tst_Cor::ajustaCores()
{
    QFETCH(int, componente);
    QFETCH(float, fator);
    QFETCH(int, esperado);
    // The same component in each channel: all three must come out alike.
    QCOMPARE(AjustarCor(CorRGB(componente, componente, componente), fator), CorRGB(esperado, esperado, esperado));
    QCOMPARE(AjustarCor(CorRGB(componente, 0, 0), fator) & 0xFF, esperado);
}

void tst_Cor::resolveCores()
{
    QCOMPARE(ColorToRGB(CorRGB(1, 2, 3)), CorRGB(1, 2, 3));
    QCOMPARE(ColorToRGB(clNone), clNone);
    QCOMPARE(CorParaARGB(CorRGB(10, 79, 214)), 0xFF0A4FD6u);
    // A system colour resolves to a plain one, through the application's palette here.
    const TColor janela = ColorToRGB(TColor(0x80000005));
    QCOMPARE(CorParaQColor(janela), QApplication::palette().color(QPalette::Active, QPalette::Base));
    // A system colour is resolved before it is adjusted: by nothing, it is the plain colour it names.
    QCOMPARE(AjustarCor(TColor(0x8000000F), 0.0f), ColorToRGB(TColor(0x8000000F)));
    QVERIFY(ColorToRGB(TColor(0x8000000F)) != TColor(0x0F)); // the index alone would be near black
}

QTEST_MAIN(tst_Cor)
#include "tst_Cor.moc"
