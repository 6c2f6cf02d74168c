/*
 * Tests TBotaoModerno, a control drawn by hand that serves as a button, a band or a card. It
 * covers colours derived from a base colour and the colour each state shows (hover, pressed,
 * disabled, not clickable). It checks which setters ask for a repaint, and it checks the rounded
 * shape, gradient, border and text by reading pixels of rendered images. Two subclasses count what
 * happens: BotaoContado counts Invalidate calls and BotaoQueContaDesenhos counts renders of the
 * look, which lets tests prove the look is kept in a pixmap and rendered anew only when something
 * visible changes. Entrar, Sair and Mover send synthetic pointer events. Pintado and Renderizar
 * render into images over magenta, and COR_PERTO checks one pixel with a tolerance.
 */
#include "TextoDoBotao.h"
#include "uBotaoModerno.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace {

// Counts the repaint requests the control makes.
class BotaoContado : public TBotaoModerno
{
public:
    using TBotaoModerno::TBotaoModerno;
    // Tests set this to zero after building the control, so only the requests made by the step
    // under test are counted.
    int pedidos = 0;

protected:
    void Invalidate() override
    {
        ++pedidos;
        // The base call still runs, so counting does not stop the control from repainting.
        TBotaoModerno::Invalidate();
    }
};

// Counts the renders of the control's look: a paint that finds its look kept renders nothing.
class BotaoQueContaDesenhos : public TBotaoModerno
{
public:
    using TBotaoModerno::TBotaoModerno;
    // Desenhar is const, so the counter must be mutable to change inside it.
    mutable int desenhos = 0;
    // The look drawn straight onto the painter's device, without the kept pixmap.
    void DesenharDireto(QPainter &pintor) const
    {
        // The qualified call skips this class's override, so a direct draw does not add to
        // desenhos.
        TBotaoModerno::Desenhar(pintor);
        DesenharPorCima(pintor);
    }

protected:
    void Desenhar(QPainter &pintor) const override
    {
        // Counted only when the control itself renders its look, not on paints that reuse the kept
        // pixmap.
        ++desenhos;
        TBotaoModerno::Desenhar(pintor);
    }
};

// The control painted as the window paints it, over a known colour, into an image of the given density.
QImage Pintado(TBotaoModerno &botao, qreal pixelsPorPonto, QImage::Format formato = QImage::Format_ARGB32_Premultiplied)
{
    // The image holds size × density pixels, and setting the ratio makes the control paint in
    // points over it. Magenta shows where the control leaves pixels unpainted. Passing only
    // DrawChildren, without DrawWindowBackground, leaves the background to the control's own
    // paint.
    QImage imagem(botao.size() * pixelsPorPonto, formato);
    imagem.setDevicePixelRatio(pixelsPorPonto);
    imagem.fill(Qt::magenta);
    botao.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagem;
}

void Entrar(QWidget &w)
{
    QPointF dentro(5, 5);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Under Qt 6 an enter event carries positions; (5, 5) lies inside the control.
    QEnterEvent evento(dentro, dentro, w.mapToGlobal(dentro));
#else
    QEvent evento(QEvent::Enter);
#endif
    QApplication::sendEvent(&w, &evento);
}

void Sair(QWidget &w)
{
    QEvent evento(QEvent::Leave);
    QApplication::sendEvent(&w, &evento);
}

void Mover(QWidget &w, QPoint ponto, Qt::MouseButtons botoes)
{
    // A move event has no triggering button, so the held buttons go only in the buttons argument.
    QMouseEvent evento(QEvent::MouseMove, QPointF(ponto), QPointF(w.mapToGlobal(ponto)), Qt::NoButton, botoes,
                       Qt::NoModifier);
    QApplication::sendEvent(&w, &evento);
}

// A parent of a known colour with the control at its top-left corner, rendered into an image.
QImage Renderizar(const std::function<void(TBotaoModerno &)> &preparar, QSize tamanho, QColor fundo = Qt::magenta)
{
    // The parent fills its own background with `fundo`. It is 20 pixels larger than the control,
    // so pixels just past the control's right and bottom edges show the parent.
    QWidget pai;
    pai.setAutoFillBackground(true);
    QPalette paleta = pai.palette();
    paleta.setColor(QPalette::Window, fundo);
    pai.setPalette(paleta);
    pai.resize(tamanho + QSize(20, 20));
    TBotaoModerno botao(&pai);
    botao.setGeometry(QRect(QPoint(0, 0), tamanho));
    preparar(botao);
    QImage imagem(pai.size(), QImage::Format_ARGB32);
    // The black fill is covered by the parent's background; it only matters where nothing paints.
    imagem.fill(Qt::black);
    pai.render(&imagem);
    return imagem;
}

bool Perto(QColor a, QColor b, int tolerancia)
{
    // Only red, green and blue are compared; alpha is ignored.
    return qAbs(a.red() - b.red()) <= tolerancia && qAbs(a.green() - b.green()) <= tolerancia
           && qAbs(a.blue() - b.blue()) <= tolerancia;
}

QByteArray Texto(QColor c)
{
    return QByteArray::number(c.red()) + ',' + QByteArray::number(c.green()) + ',' + QByteArray::number(c.blue());
}

// A macro rather than a function, so a failure is reported at the caller's line. The message gives
// the colour found, where it was found and the colour expected.
#define COR_PERTO(imagem, x, y, esperada, tolerancia)                                                              \
    QVERIFY2(Perto((imagem).pixelColor(x, y), (esperada), (tolerancia)),                                            \
             QByteArray(Texto((imagem).pixelColor(x, y)) + " em (" + QByteArray::number(x) + ","                  \
                        + QByteArray::number(y) + "), esperado " + Texto(esperada))                                \
                 .constData())

} // namespace

// Needed so std::function can be a QTest column type.
Q_DECLARE_METATYPE(std::function<void(TBotaoModerno &)>)

class tst_BotaoModerno : public QObject
{
    Q_OBJECT

private slots:
    void definirCorDerivaHoverEPressionado_data();
    void definirCorDerivaHoverEPressionado();
    void nasceComOsPadroes();
    void corAtualSegueOEstado_data();
    void corAtualSegueOEstado();
    void escritoresSoRepintamQuandoMuda_data();
    void escritoresSoRepintamQuandoMuda();
    void negativosValemZero();
    void ponteiroEBotoes();
    void cliqueVeOBotaoAindaPressionado();
    void sairComOBotaoSeguroLimpaOPressionado();
    void desabilitadoNaoRecebeCliques();
    void cursorSegueClicavelEHabilitado();
    void cantosMostramOPai();
    void raioZeroPreencheTudo();
    void raioGrandeFazPontasSemicirculares();
    void gradienteDiagonalNosCantos_data();
    void gradienteDiagonalNosCantos();
    void bordaNoAnelDePixelsDeFora();
    void desabilitadoComGradienteEhLiso();
    void alturaDoTexto();
    void cartaoMedidoPeloTextoNaoCorta();
    void textoLongoSemQuebraTerminaEmReticencias();
    void propriedadesPeloSistemaDeMeta();
    void tamanhoSugeridoPeloTexto();
    void leitorDeTelaVeBotaoOuTexto();
    void hoverSoRepintaQuandoAVistaMuda_data();
    void hoverSoRepintaQuandoAVistaMuda();
    void aparenciaGuardadaEhADesenhada_data();
    void aparenciaGuardadaEhADesenhada();
    void cadaMudancaDaVistaRenovaAAparencia_data();
    void cadaMudancaDaVistaRenovaAAparencia();
    void estadosVoltamSemRedesenhar();
    void sobreOFundoCobreOQueHaviaPorBaixo();
};

void tst_BotaoModerno::definirCorDerivaHoverEPressionado_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("pressionado");
    // The rows fit hover as each channel moved 12% of the way to 255, and pressed as each channel
    // times 0.85, rounded. For example, 190 → 190 + 65 × 0.12 = 197.8 → 198, and 190 × 0.85 =
    // 161.5 → 161.
    QTest::newRow("verde") << CorRGB(22, 190, 110) << CorRGB(50, 198, 127) << CorRGB(19, 161, 93);
    QTest::newRow("vermelho") << CorRGB(255, 42, 42) << CorRGB(255, 68, 68) << CorRGB(217, 36, 36);
    QTest::newRow("cinza claro") << CorRGB(238, 242, 247) << CorRGB(240, 244, 248) << CorRGB(202, 206, 210);
}

void tst_BotaoModerno::definirCorDerivaHoverEPressionado()
{
    QFETCH(int, base);
    QFETCH(int, hover);
    QFETCH(int, pressionado);
    BotaoContado botao;
    botao.pedidos = 0;
    botao.DefinirCor(base);
    QCOMPARE(botao.Cor(), base);
    QCOMPARE(botao.CorHover(), hover);
    QCOMPARE(botao.CorPressionado(), pressionado);
    // DefinirCor asks for a repaint even when the colour is the same, unlike SetCor (see the "Cor
    // igual" row below).
    QCOMPARE(botao.pedidos, 1);
    botao.DefinirCor(base); // same colour: still a repaint
    QCOMPARE(botao.pedidos, 2);
    // Writing Cor alone keeps the derived colours.
    botao.SetCor(CorRGB(1, 2, 3));
    QCOMPARE(botao.CorHover(), hover);
    QCOMPARE(botao.CorPressionado(), pressionado);
}

void tst_BotaoModerno::nasceComOsPadroes()
{
    TBotaoModerno botao;
    // The size, radius, margin and colours a new control starts with.
    QCOMPARE(botao.size(), QSize(200, 44));
    QCOMPARE(botao.Raio(), 10);
    QCOMPARE(botao.Margem(), 12);
    QVERIFY(botao.Clicavel());
    QVERIFY(!botao.WordWrap());
    QCOMPARE(botao.CorGradiente(), clNone);
    QCOMPARE(botao.CorBorda(), clNone);
    QCOMPARE(botao.CorDesabilitado(), CorRGB(200, 200, 200));
    QCOMPARE(botao.Cor(), CorRGB(22, 190, 110));
    QCOMPARE(botao.CorHover(), CorRGB(50, 198, 127));
    QCOMPARE(botao.CorPressionado(), CorRGB(19, 161, 93));
    // Segoe UI where the system has it; where not, its stand-in alone, so no font searches for it in vain.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool temSegoeUi = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"));
#else
    const bool temSegoeUi = QFontDatabase().hasFamily(QStringLiteral("Segoe UI"));
#endif
    QCOMPARE(botao.font().family(), temSegoeUi ? QStringLiteral("Segoe UI") : QStringLiteral("Open Sans"));
    QCOMPARE(botao.font().pointSize(), 12);
    QVERIFY(botao.font().bold() && !botao.font().italic());
    QCOMPARE(botao.CorDaFonte(), CorRGB(255, 255, 255));
    QCOMPARE(botao.cursor().shape(), Qt::PointingHandCursor);
    // The control is not a native window and does not fill its own background: its parent shows
    // where it paints nothing.
    QVERIFY(!botao.testAttribute(Qt::WA_NativeWindow));
    QVERIFY(!botao.autoFillBackground());
    QCOMPARE(botao.focusPolicy(), Qt::NoFocus);
}

void tst_BotaoModerno::corAtualSegueOEstado_data()
{
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("clicavel");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("pressionar");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("parado") << true << true << false << false << "cor";
    QTest::newRow("hover") << true << true << true << false << "hover";
    QTest::newRow("pressionado") << true << true << true << true << "pressionado";
    QTest::newRow("não clicável com hover") << true << false << true << false << "cor";
    QTest::newRow("não clicável pressionado") << true << false << true << true << "cor";
    QTest::newRow("desabilitado com hover") << false << true << true << false << "desabilitado";
    QTest::newRow("desabilitado e não clicável") << false << false << false << false << "desabilitado";
}

void tst_BotaoModerno::corAtualSegueOEstado()
{
    QFETCH(bool, habilitado);
    QFETCH(bool, clicavel);
    QFETCH(bool, hover);
    QFETCH(bool, pressionar);
    QFETCH(QString, esperada);
    TBotaoModerno botao;
    // Clickable is set before the pointer enters and presses, and enabled is set last. Among these
    // rows, disabled wins over every other state, and a control that isn't clickable shows its
    // base colour even when hovered or pressed.
    botao.SetClicavel(clicavel);
    if (hover)
        Entrar(botao);
    if (pressionar)
        QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A press only shows while the control is clickable.
    QCOMPARE(botao.Pressionado(), pressionar && clicavel);
    botao.setEnabled(habilitado);
    const TColor cores[] = {botao.Cor(), botao.CorHover(), botao.CorPressionado(), botao.CorDesabilitado()};
    const QStringList nomes {QStringLiteral("cor"), QStringLiteral("hover"), QStringLiteral("pressionado"),
                             QStringLiteral("desabilitado")};
    // The expected colour is found by the position of its name in `nomes`, which matches the order
    // of `cores`.
    QCOMPARE(botao.CorAtual(), cores[nomes.indexOf(esperada)]);
}

using Escritor = std::function<void(TBotaoModerno &)>;

void tst_BotaoModerno::escritoresSoRepintamQuandoMuda_data()
{
    QTest::addColumn<Escritor>("escrever");
    QTest::addColumn<int>("pedidos");
    // Each row starts from a new control whose count is zero, so the number is exactly what that
    // write asked for.
    QTest::newRow("Cor igual") << Escritor([](TBotaoModerno &b) { b.SetCor(b.Cor()); }) << 0;
    QTest::newRow("Cor nova") << Escritor([](TBotaoModerno &b) { b.SetCor(1); }) << 1;
    QTest::newRow("CorHover igual") << Escritor([](TBotaoModerno &b) { b.SetCorHover(b.CorHover()); }) << 0;
    QTest::newRow("CorHover nova") << Escritor([](TBotaoModerno &b) { b.SetCorHover(1); }) << 1;
    QTest::newRow("CorPressionado nova") << Escritor([](TBotaoModerno &b) { b.SetCorPressionado(1); }) << 1;
    QTest::newRow("CorDesabilitado igual")
        << Escritor([](TBotaoModerno &b) { b.SetCorDesabilitado(b.CorDesabilitado()); }) << 0;
    // The gradient starts as clNone, so writing clNone changes nothing.
    QTest::newRow("CorGradiente nenhuma") << Escritor([](TBotaoModerno &b) { b.SetCorGradiente(clNone); }) << 0;
    QTest::newRow("CorGradiente nova") << Escritor([](TBotaoModerno &b) { b.SetCorGradiente(5); }) << 1;
    QTest::newRow("CorBorda nova e de novo") << Escritor([](TBotaoModerno &b) {
        b.SetCorBorda(5);
        b.SetCorBorda(5);
    }) << 1;
    QTest::newRow("Raio igual") << Escritor([](TBotaoModerno &b) { b.SetRaio(10); }) << 0;
    // Two requests: the first -5 changes the stored 10 to 0. The second -5 is compared with the
    // stored 0 and still differs, so the comparison uses the value given, before it is clamped.
    QTest::newRow("Raio -5 duas vezes") << Escritor([](TBotaoModerno &b) {
        b.SetRaio(-5);
        b.SetRaio(-5);
    }) << 2;
    QTest::newRow("Margem -1 duas vezes") << Escritor([](TBotaoModerno &b) {
        b.SetMargem(-1);
        b.SetMargem(-1);
    }) << 2;
    QTest::newRow("Margem igual") << Escritor([](TBotaoModerno &b) { b.SetMargem(12); }) << 0;
    QTest::newRow("Clicavel igual") << Escritor([](TBotaoModerno &b) { b.SetClicavel(true); }) << 0;
    QTest::newRow("Clicavel novo") << Escritor([](TBotaoModerno &b) { b.SetClicavel(false); }) << 1;
    QTest::newRow("WordWrap novo") << Escritor([](TBotaoModerno &b) { b.SetWordWrap(true); }) << 1;
    // The caption starts empty, so writing an empty string is no change.
    QTest::newRow("Caption igual") << Escritor([](TBotaoModerno &b) { b.SetCaption(QString()); }) << 0;
    QTest::newRow("Caption novo") << Escritor([](TBotaoModerno &b) { b.SetCaption(QStringLiteral("x")); }) << 1;
    // A font change and an enabled change also count, even though neither goes through the
    // control's own setters.
    QTest::newRow("fonte nova") << Escritor([](TBotaoModerno &b) {
        QFont f = b.font();
        f.setPointSize(20);
        b.setFont(f);
    }) << 1;
    QTest::newRow("habilitação") << Escritor([](TBotaoModerno &b) { b.setEnabled(false); }) << 1;
}

void tst_BotaoModerno::escritoresSoRepintamQuandoMuda()
{
    QFETCH(Escritor, escrever);
    QFETCH(int, pedidos);
    BotaoContado botao;
    botao.pedidos = 0;
    escrever(botao);
    QCOMPARE(botao.pedidos, pedidos);
}

// A negative radius or margin is taken as none.
void tst_BotaoModerno::negativosValemZero()
{
    TBotaoModerno botao;
    botao.SetRaio(-5);
    botao.SetMargem(-1);
    QCOMPARE(botao.Raio(), 0);
    QCOMPARE(botao.Margem(), 0);
}

void tst_BotaoModerno::ponteiroEBotoes()
{
    BotaoContado botao;
    botao.pedidos = 0;
    Entrar(botao);
    QVERIFY(botao.Hover());
    QCOMPARE(botao.CorAtual(), botao.CorHover());
    // One request for entering; the hover colour shows at once.
    QCOMPARE(botao.pedidos, 1);

    // A right-button press does not press the control.
    QTest::mousePress(&botao, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!botao.Pressionado());
    QTest::mouseRelease(&botao, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));

    QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(botao.Pressionado());
    QCOMPARE(botao.CorAtual(), botao.CorPressionado());
    // The release of any button clears the pressed look.
    QTest::mouseRelease(&botao, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!botao.Pressionado());

    // Leaving while pressed clears both hover and pressed, back to the base colour.
    QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Sair(botao);
    QVERIFY(!botao.Hover() && !botao.Pressionado());
    QCOMPARE(botao.CorAtual(), botao.Cor());

    // Not clickable: the hover flag follows the pointer, but nothing repaints or shows.
    botao.SetClicavel(false);
    // Zeroed again so only the requests after the switch to not clickable are counted.
    botao.pedidos = 0;
    Entrar(botao);
    QVERIFY(botao.Hover());
    QCOMPARE(botao.pedidos, 0);
    QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!botao.Pressionado());
    QCOMPARE(botao.CorAtual(), botao.Cor());
    // Turning it clickable while the pointer is over it shows the hover colour at once.
    botao.SetClicavel(true);
    QCOMPARE(botao.CorAtual(), botao.CorHover());
}

void tst_BotaoModerno::cliqueVeOBotaoAindaPressionado()
{
    TBotaoModerno botao;
    int cliques = 0;
    bool pressionadoNoClique = false;
    // The flag is read inside the slot, so it records whether OnClick fires before the release
    // clears the pressed state.
    connect(&botao, &TBotaoModerno::OnClick, this, [&] {
        ++cliques;
        pressionadoNoClique = botao.Pressionado();
    });
    QTest::mouseClick(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(cliques, 1);
    QVERIFY(pressionadoNoClique);
    QVERIFY(!botao.Pressionado());

    // A right-button click never emits OnClick.
    QTest::mouseClick(&botao, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(cliques, 1);
    // Released outside: no click.
    QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // (300, 10) is past the 200-pixel width, so the release happens outside the control.
    QTest::mouseRelease(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    QCOMPARE(cliques, 1);
    // Clicavel governs only the look: a card still clicks.
    botao.SetClicavel(false);
    QTest::mouseClick(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(cliques, 2);
    // A control that isn't clickable never shows pressed, so the flag is false even during its
    // click.
    QVERIFY(!pressionadoNoClique);
}

void tst_BotaoModerno::sairComOBotaoSeguroLimpaOPressionado()
{
    TBotaoModerno botao;
    Entrar(botao);
    QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Moving out with the button held clears pressed and hover without any Leave event. Moving
    // back in restores hover but not pressed.
    Mover(botao, QPoint(400, 5), Qt::LeftButton);
    QVERIFY(!botao.Pressionado() && !botao.Hover());
    QCOMPARE(botao.CorAtual(), botao.Cor());
    Mover(botao, QPoint(6, 5), Qt::LeftButton);
    QVERIFY(botao.Hover() && !botao.Pressionado());
    QCOMPARE(botao.CorAtual(), botao.CorHover());
}

void tst_BotaoModerno::desabilitadoNaoRecebeCliques()
{
    QWidget pai;
    TBotaoModerno botao(&pai);
    QSignalSpy cliques(&botao, &TBotaoModerno::OnClick);
    botao.setEnabled(false);
    // A disabled control emits no click and keeps the disabled colour.
    QTest::mouseClick(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(cliques.count(), 0);
    QVERIFY(!botao.Pressionado());
    QCOMPARE(botao.CorAtual(), botao.CorDesabilitado());
}

void tst_BotaoModerno::cursorSegueClicavelEHabilitado()
{
    TBotaoModerno botao;
    botao.SetClicavel(false);
    // The pointing hand shows only when the control is both clickable and enabled; either one
    // missing gives the arrow.
    QCOMPARE(botao.cursor().shape(), Qt::ArrowCursor);
    botao.setEnabled(false);
    botao.SetClicavel(true);
    QCOMPARE(botao.cursor().shape(), Qt::ArrowCursor);
    botao.setEnabled(true);
    QCOMPARE(botao.cursor().shape(), Qt::PointingHandCursor);
}

void tst_BotaoModerno::cantosMostramOPai()
{
    const QColor corpo(22, 190, 110);
    // Radius 10 at 200×44, with tolerance 0.
    const QImage imagem = Renderizar([](TBotaoModerno &b) { b.SetRaio(10); }, QSize(200, 44));
    // (1, 1) is also outside the corner's arc, so it shows the parent.
    for (const QPoint canto : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 43), QPoint(199, 43), QPoint(1, 1)})
        COR_PERTO(imagem, canto.x(), canto.y(), QColor(Qt::magenta), 0);
    COR_PERTO(imagem, 100, 0, corpo, 0);
    COR_PERTO(imagem, 0, 22, corpo, 0);
    COR_PERTO(imagem, 5, 5, corpo, 0);
    // x = 200 is one past the control's last column, so it shows the parent.
    COR_PERTO(imagem, 200, 22, QColor(Qt::magenta), 0);
}

void tst_BotaoModerno::raioZeroPreencheTudo()
{
    const QImage imagem = Renderizar([](TBotaoModerno &b) { b.SetRaio(0); }, QSize(120, 40));
    // With radius 0 even the corner pixels are body.
    for (const QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 39), QPoint(119, 39), QPoint(60, 20)})
        COR_PERTO(imagem, p.x(), p.y(), QColor(22, 190, 110), 0);
}

void tst_BotaoModerno::raioGrandeFazPontasSemicirculares()
{
    const QColor corpo(22, 190, 110);
    const QImage imagem = Renderizar([](TBotaoModerno &b) { b.SetRaio(30); }, QSize(200, 44));
    // d = 44: the ends are half circles of radius 22 centred at (22, 22) and (178, 22).
    COR_PERTO(imagem, 5, 5, QColor(Qt::magenta), 0);
    COR_PERTO(imagem, 194, 38, QColor(Qt::magenta), 0);
    // The middles of the four edges are inside the half circles, so they are body.
    COR_PERTO(imagem, 1, 22, corpo, 0);
    COR_PERTO(imagem, 198, 22, corpo, 0);
    COR_PERTO(imagem, 22, 1, corpo, 0);
    COR_PERTO(imagem, 22, 42, corpo, 0);
}

void tst_BotaoModerno::gradienteDiagonalNosCantos_data()
{
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("largo e baixo") << QSize(400, 40);
    QTest::newRow("quadrado") << QSize(100, 100);
    QTest::newRow("alto e estreito") << QSize(30, 300);
}

void tst_BotaoModerno::gradienteDiagonalNosCantos()
{
    QFETCH(QSize, tamanho);
    const QColor c1(10, 79, 214), c2(26, 140, 255);
    // Integer halves: (18, 109, 234).
    const QColor meio((c1.red() + c2.red()) / 2, (c1.green() + c2.green()) / 2, (c1.blue() + c2.blue()) / 2);
    const QImage imagem = Renderizar(
        [](TBotaoModerno &b) {
            b.SetRaio(0);
            b.DefinirCor(CorRGB(10, 79, 214));
            b.SetCorGradiente(CorRGB(26, 140, 255));
        },
        tamanho);
    const int w = tamanho.width() - 1, h = tamanho.height() - 1;
    COR_PERTO(imagem, 0, 0, c1, 3);
    COR_PERTO(imagem, w, h, c2, 3);
    // The other two corners are at the middle colour even at 400×40 and 30×300. So the gradient's
    // lines run parallel to the diagonal from bottom-left to top-right, not at a fixed 45°. A
    // tolerance of 3 allows for rounding.
    COR_PERTO(imagem, w, 0, meio, 3);
    COR_PERTO(imagem, 0, h, meio, 3);
    COR_PERTO(imagem, w / 2, h / 2, meio, 3);
}

void tst_BotaoModerno::bordaNoAnelDePixelsDeFora()
{
    const QColor borda(225, 232, 242), corpo(247, 249, 252);
    const QImage imagem = Renderizar(
        [](TBotaoModerno &b) {
            b.SetRaio(14);
            b.DefinirCor(CorRGB(247, 249, 252));
            b.SetCorBorda(CorRGB(225, 232, 242));
        },
        QSize(200, 44));
    // The border takes only the outermost ring of pixels, and one pixel in is already body.
    for (const QPoint p : {QPoint(100, 0), QPoint(100, 43), QPoint(0, 22), QPoint(199, 22)})
        COR_PERTO(imagem, p.x(), p.y(), borda, 0);
    for (const QPoint p : {QPoint(100, 1), QPoint(100, 42), QPoint(1, 22), QPoint(198, 22)})
        COR_PERTO(imagem, p.x(), p.y(), corpo, 0);
    // With radius 14 the corner pixel still shows the parent around the border.
    COR_PERTO(imagem, 0, 0, QColor(Qt::magenta), 0);
}

void tst_BotaoModerno::desabilitadoComGradienteEhLiso()
{
    const QColor cinza(200, 200, 200);
    const QImage imagem = Renderizar(
        [](TBotaoModerno &b) {
            b.SetRaio(0);
            b.SetCorGradiente(CorRGB(0, 0, 255));
            b.setEnabled(false);
        },
        QSize(200, 44));
    // Disabled draws flat CorDesabilitado at every point and ignores the gradient.
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 43), QPoint(199, 0), QPoint(0, 43), QPoint(100, 22)})
        COR_PERTO(imagem, p.x(), p.y(), cinza, 0);
}

void tst_BotaoModerno::alturaDoTexto()
{
    TBotaoModerno botao;
    // With an empty caption the text height is 0.
    QCOMPARE(botao.AlturaDoTexto(400), 0);
    botao.SetCaption(QStringLiteral("A"));
    const int umaLinha = botao.AlturaDoTexto(400);
    QVERIFY(umaLinha > 0);
    const qreal linha = QFontMetricsF(botao.FonteDoTexto()).lineSpacing();
    QCOMPARE(umaLinha, int(std::ceil(linha)));
    // The blank line between the two "\r\n" counts as a line, so this caption is three lines.
    botao.SetCaption(QStringLiteral("PRIMEIRO PARÁGRAFO\r\n\r\nSEGUNDO"));
    QCOMPARE(botao.AlturaDoTexto(400), int(std::ceil(3 * linha)));
    QCOMPARE(botao.AlturaDoTexto(20), int(std::ceil(3 * linha))); // no WordWrap: nothing wraps
    botao.SetWordWrap(true);
    // With wrapping, a narrow width adds lines.
    QVERIFY(botao.AlturaDoTexto(60) > int(std::ceil(3 * linha)));
    // A font given in pixels is measured at that height.
    QFont fonte = botao.font();
    fonte.setPixelSize(40);
    botao.setFont(fonte);
    QCOMPARE(botao.FonteDoTexto().pixelSize(), 40);
    // Grey-scale anti-aliased captions: no sub-pixel colour fringes on the coloured fills.
    QVERIFY(botao.FonteDoTexto().styleStrategy() & QFont::NoSubpixelAntialias);
}

void tst_BotaoModerno::cartaoMedidoPeloTextoNaoCorta()
{
    TBotaoModerno cartao;
    cartao.SetWordWrap(true);
    cartao.SetMargem(18);
    QFont fonte = cartao.font();
    fonte.setPointSize(13);
    cartao.setFont(fonte);
    cartao.SetCaption(QStringLiteral("ERRO AO ATIVAR A CONTINGÊNCIA!\r\n\r\nunavailable database: uma mensagem longa "
                                     "do servidor que precisa quebrar em várias linhas dentro do cartão\r\n\r\n"
                                     "Verifique se o Firebird está em execução no servidor e se o loxenda.ini aponta "
                                     "para o servidor e banco corretos."));
    for (const int largura : {472, 300, 590}) {
        // The card height is the text height measured for the inner width, plus both margins.
        const int altura = cartao.AlturaDoTexto(largura - 2 * cartao.Margem()) + 2 * cartao.Margem();
        const QSizeF area(largura - 2 * cartao.Margem(), altura - 2 * cartao.Margem());
        const TextoDoBotao desenhado = TextoDoBotao::Encaixar(cartao.Caption(), cartao.FonteDoTexto(), area, true);
        QVERIFY2(!desenhado.cortado, qPrintable(QStringLiteral("cortado na largura %1").arg(largura)));
        QVERIFY(desenhado.linhas.size() >= 7);
        // One pixel less and the last line no longer fits.
        const TextoDoBotao menor = TextoDoBotao::Encaixar(cartao.Caption(), cartao.FonteDoTexto(),
                                                          area - QSizeF(0, area.height() - desenhado.Altura() + 1), true);
        QVERIFY(menor.cortado);
    }
}

void tst_BotaoModerno::textoLongoSemQuebraTerminaEmReticencias()
{
    TBotaoModerno botao;
    botao.SetCaption(QStringLiteral("UM TEXTO LONGO DEMAIS PARA CABER NESTE BOTÃO ESTREITO"));
    // 176 × 20 is the 200 × 44 default inside its margin of 12 on every side.
    const TextoDoBotao desenhado =
        TextoDoBotao::Encaixar(botao.Caption(), botao.FonteDoTexto(), QSizeF(176, 20), botao.WordWrap());
    QCOMPARE(desenhado.linhas.size(), 1);
    QVERIFY(desenhado.cortado);
    // A single line that doesn't fit is cut and ends in an ellipsis.
    QVERIFY(desenhado.linhas[0].endsWith(QChar(0x2026)));
    QCOMPARE(botao.AlturaDoTexto(176), int(std::ceil(QFontMetricsF(botao.FonteDoTexto()).lineSpacing())));

    // Drawn, nothing leaves the margin rectangle: a white caption on a dark body, no white outside.
    const QImage imagem = Renderizar(
        [&](TBotaoModerno &b) {
            b.SetCaption(botao.Caption());
            b.SetRaio(0);
            b.DefinirCor(CorRGB(0, 0, 0));
        },
        QSize(200, 44));
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The margin rectangle of the 200 × 44 control is x 12–187, y 12–31. The black body
            // has lightness 0, so any light pixel outside that rectangle would come from the
            // caption.
            const bool dentro = x >= 12 && x < 188 && y >= 12 && y < 32;
            if (!dentro)
                QVERIFY2(imagem.pixelColor(x, y).lightness() < 20, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
    }
}

void tst_BotaoModerno::propriedadesPeloSistemaDeMeta()
{
    TBotaoModerno botao;
    // setProperty returns true only for declared writable properties.
    QVERIFY(botao.setProperty("Cor", CorRGB(1, 2, 3)));
    QVERIFY(botao.setProperty("Raio", 7));
    QVERIFY(botao.setProperty("Clicavel", false));
    QVERIFY(botao.setProperty("Caption", QStringLiteral("Fechar")));
    QCOMPARE(botao.Cor(), CorRGB(1, 2, 3));
    QCOMPARE(botao.Raio(), 7);
    QVERIFY(!botao.Clicavel());
    QCOMPARE(botao.property("Caption").toString(), QStringLiteral("Fechar"));
    QCOMPARE(botao.property("CorGradiente").toInt(), clNone);
    QCOMPARE(botao.property("Hover").toBool(), false);
    // Hover is readable but has no setter, so the write is refused and returns false.
    QVERIFY(!botao.setProperty("Hover", true)); // the state is read-only
}

void tst_BotaoModerno::tamanhoSugeridoPeloTexto()
{
    TBotaoModerno botao;
    botao.SetMargem(10);
    // With an empty caption, the hint is two margins wide and one line plus two margins tall.
    QCOMPARE(botao.sizeHint(), QSize(20, int(std::ceil(QFontMetricsF(botao.FonteDoTexto()).lineSpacing())) + 20));
    botao.SetCaption(QStringLiteral("ATIVAR CONTINGÊNCIA"));
    const QFontMetricsF metricas(botao.FonteDoTexto());
    const QSize umaLinha = botao.sizeHint();
    // Width is the caption's advance, rounded up, plus both margins.
    QCOMPARE(umaLinha.width(), int(std::ceil(metricas.horizontalAdvance(botao.Caption()))) + 20);
    // A caption shown whole at its hint is not cut.
    QVERIFY(!TextoDoBotao::Encaixar(botao.Caption(), botao.FonteDoTexto(), QSizeF(umaLinha - QSize(20, 20)), false).cortado);
    botao.SetCaption(QStringLiteral("ATIVAR\r\nCONTINGÊNCIA"));
    QCOMPARE(botao.sizeHint().height(), int(std::ceil(2 * metricas.lineSpacing())) + 20);
    // Broken in two, the caption's widest line is shorter than the whole caption, so the hint gets
    // narrower.
    QVERIFY(botao.sizeHint().width() < umaLinha.width());
}

void tst_BotaoModerno::leitorDeTelaVeBotaoOuTexto()
{
    QWidget janela;
    // The window owns the control and deletes it.
    auto *botao = new TBotaoModerno(&janela);
    botao->SetCaption(QStringLiteral("ATIVAR CONTINGÊNCIA"));
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(botao);
    QVERIFY(acessivel);
    QCOMPARE(acessivel->role(), QAccessible::Button);
    QCOMPARE(acessivel->text(QAccessible::Name), QStringLiteral("ATIVAR CONTINGÊNCIA"));
    QAccessibleActionInterface *acoes = acessivel->actionInterface();
    QVERIFY(acoes);
    QCOMPARE(acoes->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
    QSignalSpy cliques(botao, &TBotaoModerno::OnClick);
    // The press action goes through the same OnClick as a mouse click.
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cliques.count(), 1);

    botao->SetCaption(QStringLiteral("Fechar"));
    QCOMPARE(acessivel->text(QAccessible::Name), QStringLiteral("Fechar"));
    // Disabled: no actions are offered, and pressing does nothing.
    botao->setEnabled(false);
    QVERIFY(acoes->actionNames().isEmpty());
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(cliques.count(), 1);
    botao->SetClicavel(false); // a band or card
    // Not clickable, the control is read as static text rather than as a button.
    QCOMPARE(acessivel->role(), QAccessible::StaticText);
}

using Gesto = std::function<void(TBotaoModerno &)>;

void tst_BotaoModerno::hoverSoRepintaQuandoAVistaMuda_data()
{
    QTest::addColumn<bool>("clicavel");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<int>("pedidos");
    const Gesto entrar = [](TBotaoModerno &b) { Entrar(b); };
    const Gesto entrarDuasVezes = [](TBotaoModerno &b) { Entrar(b); Entrar(b); };
    const Gesto entrarESair = [](TBotaoModerno &b) { Entrar(b); Sair(b); };
    const Gesto sairSemTerEntrado = [](TBotaoModerno &b) { Sair(b); };
    // Only changes the user can see repaint. Entering twice repaints once, and leaving without
    // having entered repaints nothing.
    QTest::newRow("clicável: entrar") << true << true << entrar << 1;
    QTest::newRow("clicável: entrar de novo") << true << true << entrarDuasVezes << 1;
    QTest::newRow("clicável: entrar e sair") << true << true << entrarESair << 2;
    QTest::newRow("clicável: sair sem ter entrado") << true << true << sairSemTerEntrado << 0;
    // A card or a disabled control never shows hover, so entering and leaving ask for nothing.
    QTest::newRow("cartão: entrar e sair") << false << true << entrarESair << 0;
    QTest::newRow("desabilitado: entrar e sair") << true << false << entrarESair << 0;
}

void tst_BotaoModerno::hoverSoRepintaQuandoAVistaMuda()
{
    QFETCH(bool, clicavel);
    QFETCH(bool, habilitado);
    QFETCH(Gesto, gesto);
    QFETCH(int, pedidos);
    BotaoContado botao;
    botao.SetClicavel(clicavel);
    botao.setEnabled(habilitado);
    // Zeroed after the setup, so the requests from SetClicavel and setEnabled are not counted.
    botao.pedidos = 0;
    gesto(botao);
    QCOMPARE(botao.pedidos, pedidos);
}

using Vista = std::function<void(TBotaoModerno &)>;

void tst_BotaoModerno::aparenciaGuardadaEhADesenhada_data()
{
    QTest::addColumn<Vista>("preparar");
    QTest::addColumn<qreal>("pixelsPorPonto");
    QTest::addColumn<int>("formato");
    const Vista botao = [](TBotaoModerno &b) { b.SetCaption(QStringLiteral("ATIVAR CONTINGÊNCIA")); };
    const Vista faixa = [](TBotaoModerno &b) {
        b.SetClicavel(false);
        b.SetRaio(0);
        b.DefinirCor(CorRGB(10, 79, 214));
        b.SetCorGradiente(CorRGB(26, 140, 255));
    };
    const Vista cartaoComBorda = [](TBotaoModerno &b) {
        b.SetRaio(14);
        b.DefinirCor(CorRGB(247, 249, 252));
        b.SetCorBorda(CorRGB(225, 232, 242));
    };
    const Vista cartaoComBordaETexto = [cartaoComBorda](TBotaoModerno &b) {
        cartaoComBorda(b);
        b.SetMargem(0);
        b.SetCorDaFonte(CorRGB(19, 40, 74));
        // A caption of W's too wide for the control, so the text runs over the border ring.
        b.SetCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    };
    const Vista cartaoComTexto = [](TBotaoModerno &b) {
        b.SetRaio(14);
        b.SetWordWrap(true);
        b.SetCorGradiente(CorRGB(11, 144, 80));
        b.SetCaption(QStringLiteral("Contingência ativada: os caixas emitem em contingência até o fim escolhido."));
    };
    const Vista desabilitado = [botao](TBotaoModerno &b) {
        botao(b);
        b.setEnabled(false);
    };
    // Told the colour it lies on (the image's), the control keeps the corners and what goes over the body
    // in its look: the same pixels must come out.
    const auto sobreOFundo = [](const Vista &vista) {
        return Vista([vista](TBotaoModerno &b) {
            vista(b);
            // The colour given is the same magenta the images are filled with, so the output must
            // still match the direct draw over magenta.
            b.SetCorDoFundo(CorRGB(255, 0, 255));
        });
    };
    // The screen's format and the grab's, and a dense screen.
    for (const auto formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const bool fundo : {false, true}) {
            const QByteArray f = QByteArray(formato == QImage::Format_RGB32 ? " (RGB32" : " (ARGB32")
                                 + (fundo ? ", sobre o fundo)" : ")");
            // The lambda takes `f` and `formato` by reference; that is fine because it is called
            // inside the same loop pass.
            const auto linha = [&](const char *nome, const Vista &vista, qreal pixelsPorPonto) {
                QTest::newRow(QByteArray(nome + f).constData())
                    << (fundo ? sobreOFundo(vista) : vista) << pixelsPorPonto << int(formato);
            };
            linha("botão", botao, 1.0);
            linha("faixa com gradiente", faixa, 1.0);
            linha("cartão com borda", cartaoComBorda, 1.0);
            linha("cartão com texto quebrado", cartaoComTexto, 1.0);
            linha("desabilitado", desabilitado, 1.0);
            linha("cartão com borda e texto por cima", cartaoComBordaETexto, 1.0);
            linha("cartão com borda, 2x", cartaoComBorda, 2.0);
            linha("cartão com texto, 1,5x", cartaoComTexto, 1.5);
        }
    }
}

// What the kept pixmap puts on screen is, pixel for pixel, what drawing the look there directly gives,
// edges and text over the parent included, whether a paint draws it straight, keeps it or copies it.
void tst_BotaoModerno::aparenciaGuardadaEhADesenhada()
{
    QFETCH(Vista, preparar);
    QFETCH(qreal, pixelsPorPonto);
    QFETCH(int, formato);
    BotaoQueContaDesenhos botao;
    botao.resize(300, 90);
    preparar(botao);
    const QImage guardada = Pintado(botao, pixelsPorPonto, QImage::Format(formato));
    // The first paint renders the look once.
    QCOMPARE(botao.desenhos, 1);

    // Same size, density, format and magenta fill as the painted image, drawn directly with no
    // pixmap.
    QImage direta(botao.size() * pixelsPorPonto, QImage::Format(formato));
    direta.setDevicePixelRatio(pixelsPorPonto);
    direta.fill(Qt::magenta);
    {
        QPainter pintor(&direta);
        botao.DesenharDireto(pintor);
    }
    // QImage equality compares every pixel, so any difference in edges or text fails.
    QCOMPARE(guardada, direta);
    // Twice more: a look the first paint drew straight is kept by the second, and the third is a copy.
    QCOMPARE(Pintado(botao, pixelsPorPonto, QImage::Format(formato)), direta);
    // The count after the second paint is not fixed by the test, so it is read here. The third
    // paint must leave it unchanged.
    const int desenhos = botao.desenhos;
    QCOMPARE(Pintado(botao, pixelsPorPonto, QImage::Format(formato)), direta);
    QCOMPARE(botao.desenhos, desenhos);
}

void tst_BotaoModerno::cadaMudancaDaVistaRenovaAAparencia_data()
{
    QTest::addColumn<Vista>("mudar");
    QTest::addColumn<qreal>("pixelsPorPontoDepois");
    const auto linha = [](const char *nome, const Vista &mudar, qreal pixelsPorPonto = 1.0) {
        QTest::newRow(nome) << mudar << pixelsPorPonto;
    };
    linha("texto", [](TBotaoModerno &b) { b.SetCaption(QStringLiteral("DESATIVAR")); });
    linha("cor", [](TBotaoModerno &b) { b.DefinirCor(CorRGB(255, 42, 42)); });
    linha("cor do gradiente", [](TBotaoModerno &b) { b.SetCorGradiente(CorRGB(11, 144, 80)); });
    linha("cor da borda", [](TBotaoModerno &b) { b.SetCorBorda(CorRGB(225, 232, 242)); });
    linha("cor do fundo", [](TBotaoModerno &b) { b.SetCorDoFundo(CorRGB(255, 255, 255)); });
    linha("cor do texto", [](TBotaoModerno &b) { b.SetCorDaFonte(CorRGB(19, 40, 74)); });
    linha("hover", [](TBotaoModerno &b) { Entrar(b); });
    linha("pressionado", [](TBotaoModerno &b) {
        QTest::mousePress(&b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    });
    linha("desabilitado", [](TBotaoModerno &b) { b.setEnabled(false); });
    linha("tamanho", [](TBotaoModerno &b) { b.resize(260, 70); });
    linha("raio", [](TBotaoModerno &b) { b.SetRaio(20); });
    linha("margem", [](TBotaoModerno &b) { b.SetMargem(40); });
    linha("quebra", [](TBotaoModerno &b) { b.SetWordWrap(true); });
    linha("fonte", [](TBotaoModerno &b) {
        QFont fonte = b.font();
        fonte.setPointSize(20);
        b.setFont(fonte);
    });
    linha("fonte em itálico", [](TBotaoModerno &b) {
        QFont fonte = b.font();
        fonte.setItalic(true);
        b.setFont(fonte);
    });
    linha("densidade de pixels", [](TBotaoModerno &) {}, 2.0);
}

// After each change that shows, the next paint renders the look anew, and it is the look a control made
// that way from the start shows; before it, painting again renders nothing.
void tst_BotaoModerno::cadaMudancaDaVistaRenovaAAparencia()
{
    QFETCH(Vista, mudar);
    QFETCH(qreal, pixelsPorPontoDepois);
    // A two-line caption, so changes to wrapping, margin and font all alter the text.
    const auto montar = [](TBotaoModerno &b) {
        b.resize(200, 44);
        b.SetCaption(QStringLiteral("ATIVAR CONTINGÊNCIA\r\nAGORA"));
    };
    BotaoQueContaDesenhos botao;
    montar(botao);
    const QImage antes = Pintado(botao, 1.0);
    Pintado(botao, 1.0);
    // The second paint reuses the kept look and renders nothing.
    QCOMPARE(botao.desenhos, 1);

    mudar(botao);
    const QImage depois = Pintado(botao, pixelsPorPontoDepois);
    // After the change, exactly one new render.
    QCOMPARE(botao.desenhos, 2);
    BotaoQueContaDesenhos novo;
    montar(novo);
    mudar(novo);
    // A control set up with the change from the start must give the same pixels, so a kept look
    // can never be stale.
    QCOMPARE(depois, Pintado(novo, pixelsPorPontoDepois));
    // Every change listed must show. For the density row, the images also differ in size.
    QVERIFY(depois != antes);
}

// Each state's look is kept: hovering, pressing and dimming back and forth renders each state once.
void tst_BotaoModerno::estadosVoltamSemRedesenhar()
{
    BotaoQueContaDesenhos botao;
    botao.SetCaption(QStringLiteral("ATIVAR CONTINGÊNCIA"));
    // Four states (normal, hover, pressed, disabled) are each rendered once across three rounds,
    // so the count is 4. The release and leave before disabling bring the look back to normal,
    // which the next round's first paint reuses.
    for (int vez = 0; vez < 3; ++vez) {
        Pintado(botao, 1.0);
        Entrar(botao);
        Pintado(botao, 1.0);
        QTest::mousePress(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        Pintado(botao, 1.0);
        QTest::mouseRelease(&botao, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        Sair(botao);
        botao.setEnabled(false);
        Pintado(botao, 1.0);
        botao.setEnabled(true);
    }
    QCOMPARE(botao.desenhos, 4);
}

// Told the colour it lies on, the control is opaque: its parent paints nothing under it, and every paint,
// straight, kept or copied, covers whatever the screen held there with that colour in the corners.
void tst_BotaoModerno::sobreOFundoCobreOQueHaviaPorBaixo()
{
    const auto pintadoSobre = [](TBotaoModerno &b, QColor antes) {
        // RGB32 has no alpha, and the prefilled colour stays wherever the control does not paint.
        QImage imagem(b.size(), QImage::Format_RGB32);
        imagem.fill(antes);
        b.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
        return imagem;
    };
    TBotaoModerno botao;
    botao.SetCaption(QStringLiteral("Fechar"));
    botao.SetCorDoFundo(CorRGB(255, 255, 255));
    // The control is expected to report WA_OpaquePaintEvent once it is given a background colour,
    // so Qt paints nothing of the parent beneath it.
    QVERIFY(botao.testAttribute(Qt::WA_OpaquePaintEvent));
    TBotaoModerno referencia;
    referencia.SetCaption(QStringLiteral("Fechar"));
    referencia.SetCorDoFundo(CorRGB(255, 255, 255));
    // The reference is painted over white and the control over black. Equal images mean every
    // pixel, corners included, is covered, on the first paint and on the kept and copied ones
    // after it.
    const QImage esperada = pintadoSobre(referencia, Qt::white);
    for (int vez = 0; vez < 3; ++vez)
        QCOMPARE(pintadoSobre(botao, Qt::black), esperada);
}

// QTEST_MAIN instead of the GUI-less form, because the widgets here need a QApplication.
QTEST_MAIN(tst_BotaoModerno)
#include "tst_BotaoModerno.moc"
