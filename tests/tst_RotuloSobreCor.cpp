#include "RotuloSobreCor.h"
#include "uBotaoModerno.h"

#include <QImage>
#include <QtTest>
#include <functional>

namespace {

const QColor kFundo(247, 249, 252);

// A label painted as the window paints it, over its background colour.
QImage Pintado(QLabel &rotulo, QImage::Format formato)
{
    QImage imagem(rotulo.size(), formato);
    imagem.fill(kFundo);
    rotulo.render(&imagem, QPoint(), QRegion(), QWidget::RenderFlags());
    return imagem;
}

void Preparar(QLabel &rotulo)
{
    rotulo.setTextFormat(Qt::PlainText);
    rotulo.setText(QStringLiteral("Padrão: hoje + 4 dias, às 10:00.  Pode alterar para mais dias se precisar."));
    rotulo.setWordWrap(true);
    rotulo.resize(300, 60);
    QPalette paleta = rotulo.palette();
    paleta.setColor(QPalette::WindowText, QColor(94, 110, 136));
    rotulo.setPalette(paleta);
}

} // namespace

class tst_RotuloSobreCor : public QObject
{
    Q_OBJECT

private slots:
    void pintaComoORotuloDoQtDepoisDeCadaMudanca_data();
    void pintaComoORotuloDoQtDepoisDeCadaMudanca();
    void textosQueVoltamPintamComoORotuloDoQt();
    void sobreOControlePintaComoORotuloDoQt();
    void alturaComoADoRotuloDoQt_data();
    void alturaComoADoRotuloDoQt();
    void cobreOQueHaviaPorBaixoComACor();
};

using Mudanca = std::function<void(QLabel &)>;
Q_DECLARE_METATYPE(Mudanca)

void tst_RotuloSobreCor::pintaComoORotuloDoQtDepoisDeCadaMudanca_data()
{
    QTest::addColumn<Mudanca>("mudanca");
    QTest::newRow("nenhuma") << Mudanca([](QLabel &) {});
    QTest::newRow("texto") << Mudanca([](QLabel &r) { r.setText(QStringLiteral("Conectando ao banco de dados...")); });
    QTest::newRow("cor do texto") << Mudanca([](QLabel &r) {
        QPalette paleta = r.palette();
        paleta.setColor(QPalette::WindowText, QColor(11, 144, 80));
        r.setPalette(paleta);
    });
    QTest::newRow("fonte") << Mudanca([](QLabel &r) {
        QFont fonte = r.font();
        fonte.setBold(!fonte.bold());
        fonte.setPixelSize(17);
        r.setFont(fonte);
    });
    QTest::newRow("tamanho") << Mudanca([](QLabel &r) { r.resize(180, 80); });
    QTest::newRow("alinhamento") << Mudanca([](QLabel &r) { r.setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
    QTest::newRow("sem quebra") << Mudanca([](QLabel &r) { r.setWordWrap(false); });
    QTest::newRow("desabilitado") << Mudanca([](QLabel &r) { r.setEnabled(false); });
}

// The kept pixels are the plain label's over the same colour, after a change of anything they depend on
// as before it: a stale look is the fault this guards against.
void tst_RotuloSobreCor::pintaComoORotuloDoQtDepoisDeCadaMudanca()
{
    QFETCH(Mudanca, mudanca);
    QWidget janela;
    RotuloSobreCor guardado(kFundo, &janela);
    QLabel simples(&janela);
    Preparar(guardado);
    Preparar(simples);
    for (const QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
        mudanca(guardado);
        mudanca(simples);
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
        // Painted again unchanged: from the kept pixels.
        QCOMPARE(Pintado(guardado, formato), Pintado(simples, formato));
    }
}

// The texts a window shows in turn, more of them than the looks kept, twice round: each paint is the
// plain label's, whether its look was kept, dropped or never drawn.
void tst_RotuloSobreCor::textosQueVoltamPintamComoORotuloDoQt()
{
    QWidget janela;
    RotuloSobreCor guardado(kFundo, &janela);
    QLabel simples(&janela);
    Preparar(guardado);
    Preparar(simples);
    QStringList textos;
    for (int i = 0; i < 10; ++i)
        textos << QStringLiteral("Passo %1 de 10: conectando ao banco de dados...").arg(i + 1);
    for (int volta = 0; volta < 2; ++volta) {
        for (const QString &texto : textos + QStringList {textos.first(), textos.last(), textos.first()}) {
            guardado.setText(texto);
            simples.setText(texto);
            QCOMPARE(Pintado(guardado, QImage::Format_RGB32), Pintado(simples, QImage::Format_RGB32));
        }
    }
}

// Over a drawn control that knows the colour it lies on, the label's pixels are the plain label's drawn
// over that control, before and after the control's look changes under it.
void tst_RotuloSobreCor::sobreOControlePintaComoORotuloDoQt()
{
    const auto janelaCom = [](QLabel &rotulo, TBotaoModerno &faixa, QWidget &janela) {
        janela.resize(400, 120);
        janela.setAutoFillBackground(true);
        QPalette paleta = janela.palette();
        paleta.setColor(QPalette::Window, Qt::white);
        janela.setPalette(paleta);
        faixa.setGeometry(0, 0, 400, 96);
        faixa.SetClicavel(false);
        faixa.SetRaio(0);
        faixa.SetCorDoFundo(CorRGB(255, 255, 255));
        faixa.DefinirCor(CorRGB(10, 79, 214));
        faixa.SetCorGradiente(CorRGB(26, 140, 255));
        faixa.lower();
        rotulo.setGeometry(24, 16, 352, 40);
        rotulo.setText(QStringLiteral("CONTINGÊNCIA NFC-e"));
        QFont fonte = rotulo.font();
        fonte.setPixelSize(29);
        fonte.setBold(true);
        rotulo.setFont(fonte);
        QPalette branco = rotulo.palette();
        branco.setColor(QPalette::WindowText, Qt::white);
        rotulo.setPalette(branco);
    };
    const auto imagem = [](QWidget &janela) {
        QImage pintada(janela.size(), QImage::Format_RGB32);
        janela.render(&pintada);
        return pintada;
    };
    QWidget janelaGuardada;
    TBotaoModerno faixaGuardada(&janelaGuardada);
    RotuloSobreCor guardado(Qt::white, &janelaGuardada);
    guardado.SobreOControle(&faixaGuardada);
    janelaCom(guardado, faixaGuardada, janelaGuardada);
    QWidget janelaSimples;
    TBotaoModerno faixaSimples(&janelaSimples);
    QLabel simples(&janelaSimples);
    janelaCom(simples, faixaSimples, janelaSimples);
    // Each look three times: drawn straight, then kept, then copied.
    for (int vez = 0; vez < 3; ++vez)
        QCOMPARE(imagem(janelaGuardada), imagem(janelaSimples));
    for (TBotaoModerno *faixa : {&faixaGuardada, &faixaSimples}) {
        faixa->DefinirCor(CorRGB(22, 190, 110));
        faixa->SetCorGradiente(CorRGB(11, 144, 80));
    }
    for (int vez = 0; vez < 3; ++vez)
        QCOMPARE(imagem(janelaGuardada), imagem(janelaSimples));
}

void tst_RotuloSobreCor::alturaComoADoRotuloDoQt_data()
{
    QTest::addColumn<Mudanca>("mudanca");
    QTest::addColumn<int>("largura");
    QTest::newRow("nenhuma") << Mudanca([](QLabel &) {}) << 300;
    QTest::newRow("outra largura") << Mudanca([](QLabel &) {}) << 120;
    QTest::newRow("texto mais longo") << Mudanca([](QLabel &r) { r.setText(r.text() + QStringLiteral(" E mais.")); }) << 300;
    QTest::newRow("linhas a mais") << Mudanca([](QLabel &r) { r.setText(r.text() + QStringLiteral("\r\nLinha\r\nLinha")); })
                                  << 300;
    QTest::newRow("fonte maior") << Mudanca([](QLabel &r) {
        QFont fonte = r.font();
        fonte.setPixelSize(30);
        r.setFont(fonte);
    }) << 300;
    QTest::newRow("sem quebra") << Mudanca([](QLabel &r) { r.setWordWrap(false); }) << 120;
    QTest::newRow("margem") << Mudanca([](QLabel &r) { r.setMargin(9); }) << 300;
}

// The heights kept are the plain label's for what the label holds now, not for what it held when asked
// before: the window lays itself out by them.
void tst_RotuloSobreCor::alturaComoADoRotuloDoQt()
{
    QFETCH(Mudanca, mudanca);
    QFETCH(int, largura);
    QWidget janela;
    RotuloSobreCor guardado(kFundo, &janela);
    QLabel simples(&janela);
    Preparar(guardado);
    Preparar(simples);
    QCOMPARE(guardado.heightForWidth(300), simples.heightForWidth(300));
    QCOMPARE(guardado.heightForWidth(120), simples.heightForWidth(120));
    mudanca(guardado);
    mudanca(simples);
    QCOMPARE(guardado.heightForWidth(largura), simples.heightForWidth(largura));
    QCOMPARE(guardado.heightForWidth(largura), simples.heightForWidth(largura));
}

// Opaque, the label is painted over nothing its parent drew: each paint, straight, kept or copied, puts
// its colour under the text, whatever the screen held there.
void tst_RotuloSobreCor::cobreOQueHaviaPorBaixoComACor()
{
    QWidget janela;
    RotuloSobreCor guardado(kFundo, &janela);
    QLabel simples(&janela);
    Preparar(guardado);
    Preparar(simples);
    QVERIFY(guardado.testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage esperada = Pintado(simples, QImage::Format_RGB32);
    for (int vez = 0; vez < 3; ++vez) {
        QImage imagem(guardado.size(), QImage::Format_RGB32);
        imagem.fill(Qt::black);
        guardado.render(&imagem, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(imagem, esperada);
    }
}

QTEST_MAIN(tst_RotuloSobreCor)
#include "tst_RotuloSobreCor.moc"
