/*
 * Implements the drawn button: its properties, mouse state, caption layout, painting and
 * screen-reader support. Property setters store a value and call Invalidate only when something
 * visible changed; caption and margin changes also call updateGeometry. Mouse events keep FHover,
 * FPressionado and FEsquerdoAbaixo, and CorAtual turns these flags into the body colour.
 * paintEvent either copies a look kept by FAparencia or draws it straight, and both paths render
 * through Desenhar, DesenharPorCima and PintarTexto. The caption is laid out by TextoDoBotao in
 * FonteDoTexto, which is cached, so measuring and painting agree.
 */
#include "uBotaoModerno.h"

#include "FonteDoPrograma.h"
#include "TextoDoBotao.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace {

constexpr float kFatorHover = 0.12f;
constexpr float kFatorPressionado = -0.15f;

#if QT_CONFIG(accessibility)
// What a screen reader sees of the control: a push button (with its press action) while clickable,
// static text otherwise; named by the caption.
class BotaoAcessivel : public QAccessibleWidget
{
public:
    // The role given here is only the initial one; role() answers again on each query.
    explicit BotaoAcessivel(TBotaoModerno *botao) : QAccessibleWidget(botao, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        return Botao()->Clicavel() ? QAccessible::Button : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Botao()->Caption();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        // A disabled or non-clickable control offers no press, so a screen reader announces no
        // action.
        if (!Botao()->Clicavel() || !Botao()->isEnabled())
            return {};
        return {pressAction()};
    }
    void doAction(const QString &acao) override
    {
        // The state is checked again because it can change between listing the actions and running
        // one. OnClick is emitted directly, with no pressed look.
        if (acao == pressAction() && Botao()->Clicavel() && Botao()->isEnabled())
            emit Botao()->OnClick();
    }

private:
    TBotaoModerno *Botao() const { return static_cast<TBotaoModerno *>(widget()); }
};

// Any class other than TBotaoModerno gets null, so the other accessibility factories and the
// default handling answer for it.
QAccessibleInterface *FabricaAcessivel(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("TBotaoModerno") && objeto && objeto->isWidgetType())
        return new BotaoAcessivel(static_cast<TBotaoModerno *>(objeto));
    return nullptr;
}
#endif

} // namespace

QPainterPath CriarCaminhoArredondado(const QRectF &r, float raio)
{
    QPainterPath caminho;
    caminho.setFillRule(Qt::OddEvenFill);
    // d is the corner diameter, clamped to the shorter side so opposite arcs never overlap. At
    // 200x44 with raio 10, d is 20. With raio 30, d is 44 and the ends become half circles.
    const qreal d = std::min({r.width(), r.height(), 2.0 * qreal(raio)});
    if (d <= 0) {
        caminho.addRect(r);
        return caminho;
    }
    // Qt's angles grow counter-clockwise on screen: each corner runs clockwise from its first side.
    caminho.arcMoveTo(QRectF(r.left(), r.top(), d, d), 180);
    caminho.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    caminho.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    caminho.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    caminho.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    // Closing adds the left edge from the bottom-left arc back to the start.
    caminho.closeSubpath();
    return caminho;
}

int EstiloDaFonte(const QFont &fonte)
{
    return (fonte.bold() ? 1 : 0) + (fonte.italic() ? 2 : 0);
}

TBotaoModerno::TBotaoModerno(QWidget *AOwner)
    : QWidget(AOwner)
    , FCor(0)
    , FCorHover(0)
    , FCorPressionado(0)
    , FCorDesabilitado(CorRGB(200, 200, 200))
    , FCorGradiente(clNone)
    , FCorBorda(clNone)
    , FRaio(10)
    , FMargem(12)
    , FClicavel(true)
    , FWordWrap(false)
    , FCorDaFonte(CorRGB(255, 255, 255))
{
    // DefinirCor runs after the initialiser list, so the hover and pressed colours are derived
    // from the default green and the zeros set earlier do not last.
    resize(200, 44);
    DefinirCor(CorRGB(22, 190, 110));
    QFont fonte = FonteDoPrograma(true);
    fonte.setPointSize(12);
    setFont(fonte);
    setCursor(Qt::PointingHandCursor);
    // Without focus the control is never reached by keyboard; clicks and the accessible press
    // action are the only ways to activate it.
    setFocusPolicy(Qt::NoFocus);
#if QT_CONFIG(accessibility)
    // A function-local static runs its initialiser once per process, so the factory is installed a
    // single time however many buttons are created.
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(FabricaAcessivel);
        return true;
    }();
    Q_UNUSED(fabricaInstalada)
#endif
}

// Unlike SetCor, this also rederives the hover and pressed colours, and it repaints even when the
// colour is unchanged.
void TBotaoModerno::DefinirCor(TColor ACor)
{
    FCor = ACor;
    FCorHover = AjustarCor(ACor, kFatorHover);
    FCorPressionado = AjustarCor(ACor, kFatorPressionado);
    Invalidate();
}

// Disabled wins over pressed, and pressed wins over hover. Hover and pressed count only on a
// clickable control.
TColor TBotaoModerno::CorAtual() const
{
    if (!isEnabled())
        return FCorDesabilitado;
    if (FClicavel && FPressionado)
        return FCorPressionado;
    if (FClicavel && FHover)
        return FCorHover;
    return FCor;
}

template<typename T>
void TBotaoModerno::Gravar(T &campo, T valor)
{
    // An equal value returns early, so writing the same value never repaints.
    if (campo == valor)
        return;
    campo = valor;
    Invalidate();
}

void TBotaoModerno::SetCor(TColor valor) { Gravar(FCor, valor); }
void TBotaoModerno::SetCorHover(TColor valor) { Gravar(FCorHover, valor); }
void TBotaoModerno::SetCorPressionado(TColor valor) { Gravar(FCorPressionado, valor); }
void TBotaoModerno::SetCorDesabilitado(TColor valor) { Gravar(FCorDesabilitado, valor); }
void TBotaoModerno::SetCorGradiente(TColor valor) { Gravar(FCorGradiente, valor); }
void TBotaoModerno::SetCorBorda(TColor valor) { Gravar(FCorBorda, valor); }
void TBotaoModerno::SetWordWrap(bool valor) { Gravar(FWordWrap, valor); }
void TBotaoModerno::SetCaption(const QString &valor)
{
    if (valor == FCaption)
        return;
    FCaption = valor;
    // sizeHint depends on the caption, so layouts must ask for it again.
    updateGeometry();
    Invalidate();
#if QT_CONFIG(accessibility)
    QAccessibleEvent nome(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nome);
#endif
}
void TBotaoModerno::SetCorDaFonte(TColor valor) { Gravar(FCorDaFonte, valor); }

void TBotaoModerno::SetCorDoFundo(TColor valor)
{
    // Opaque, the parent's background under it is left unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent, valor != clNone);
    Gravar(FCorDoFundo, valor);
}

void TBotaoModerno::SetRaio(int valor)
{
    // Compared before clamping: writing -5 again still stores 0 and repaints.
    if (valor == FRaio)
        return;
    FRaio = std::max(valor, 0);
    Invalidate();
}

void TBotaoModerno::SetMargem(int valor)
{
    if (valor == FMargem)
        return;
    FMargem = std::max(valor, 0);
    // The margin enters sizeHint, so the layout must be told.
    updateGeometry();
    Invalidate();
}

void TBotaoModerno::SetClicavel(bool valor)
{
    if (valor == FClicavel)
        return;
    FClicavel = valor;
    // The hand cursor depends on both clickability and being enabled.
    AtualizarCursor();
    Invalidate();
}

void TBotaoModerno::AtualizarCursor()
{
    if (FClicavel && isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TBotaoModerno::Invalidate()
{
    update();
}

void TBotaoModerno::mousePressEvent(QMouseEvent *evento)
{
    // Every button press is accepted, so none reaches the parent. Only the left button goes on to
    // arm a click.
    evento->accept();
    if (evento->button() != Qt::LeftButton)
        return;
    // A click is armed whether or not the control is clickable; only the pressed look depends on
    // FClicavel and the enabled state.
    FEsquerdoAbaixo = true;
    if (FClicavel && isEnabled()) {
        FPressionado = true;
        Invalidate();
    }
}

void TBotaoModerno::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    // The click comes first, while the pressed look still shows.
    if (evento->button() == Qt::LeftButton && FEsquerdoAbaixo) {
        FEsquerdoAbaixo = false;
        // Releasing outside the control drops the click: press, drag away, release gives no
        // OnClick.
        if (rect().contains(evento->pos()))
            emit OnClick();
    }
    // The pressed look is cleared after any button release.
    if (FPressionado) {
        FPressionado = false;
        Invalidate();
    }
}

void TBotaoModerno::mouseMoveEvent(QMouseEvent *evento)
{
    // While a button is held, Qt keeps the pointer captured and reports no leave: follow it here.
    if (evento->buttons() == Qt::NoButton)
        return;
    const bool dentro = rect().contains(evento->pos());
    // Dragging out calls MouseSaiu, which also clears the pressed look. Coming back in while the
    // button is held restores hover but not pressed.
    if (dentro && !FHover)
        MouseEntrou();
    else if (!dentro && FHover)
        MouseSaiu();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
void TBotaoModerno::enterEvent(QEnterEvent *evento)
#else
void TBotaoModerno::enterEvent(QEvent *evento)
#endif
{
    QWidget::enterEvent(evento);
    MouseEntrou();
}

void TBotaoModerno::leaveEvent(QEvent *evento)
{
    QWidget::leaveEvent(evento);
    MouseSaiu();
}

// Hover and pressed show only on a clickable, enabled control: repainted only when what shows changes.
void TBotaoModerno::MouseEntrou()
{
    // Entry can be reported twice, by enterEvent and by mouseMoveEvent, so a second report does
    // nothing.
    if (FHover)
        return;
    FHover = true;
    if (FClicavel && isEnabled())
        Invalidate();
}

void TBotaoModerno::MouseSaiu()
{
    if (!FHover && !FPressionado)
        return;
    // Both flags are cleared even when the look does not change, so a later enable starts from a
    // clean state.
    const bool mudaAVista = FClicavel && isEnabled();
    FHover = false;
    FPressionado = false;
    if (mudaAVista)
        Invalidate();
}

void TBotaoModerno::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    switch (evento->type()) {
    case QEvent::EnabledChange:
        AtualizarCursor();
        Invalidate();
        break;
    case QEvent::FontChange:
        // The cache check below compares only pixel size, so this reset is what makes a new family
        // or style take effect.
        FFonteDoTexto.reset();
        Invalidate();
        break;
    default:
        break;
    }
}

QFont TBotaoModerno::FonteDoTexto() const
{
    const QFont &base = font();
    int pixels = base.pixelSize();
    // A point-sized font is converted at the widget's logical DPI: 12 pt at 96 dpi gives 16 px.
    if (pixels <= 0)
        pixels = qRound(base.pointSizeF() * logicalDpiY() / 72.0);
    pixels = std::max(pixels, 1);
    if (FFonteDoTexto && FFonteDoTexto->pixelSize() == pixels)
        return *FFonteDoTexto;
    // Only the family list, pixel size, bold and italic carry over from the control's font; its
    // other attributes are not copied.
    QFont fonte(base.family());
    fonte.setFamilies(base.families());
    fonte.setStyleHint(QFont::SansSerif);
    // Grey-scale anti-aliasing: sub-pixel (ClearType) colour would fringe white captions on green and red.
    fonte.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    fonte.setPixelSize(pixels);
    fonte.setBold(base.bold());
    fonte.setItalic(base.italic());
    FFonteDoTexto = fonte;
    return fonte;
}

QSize TBotaoModerno::sizeHint() const
{
    const QFont fonte = FonteDoTexto();
    // Width 0 without wrapping gives one line per paragraph, so the widest line sets the width.
    const TextoDoBotao texto = TextoDoBotao::Dispor(FCaption, fonte, 0, false);
    const QFontMetricsF metricas(fonte);
    qreal largura = 0;
    for (const QString &linha : texto.linhas)
        largura = std::max(largura, metricas.horizontalAdvance(linha));
    // A widest line of 73.4 px and two 19-px lines give 74 + 24 by 38 + 24 = 98 x 62 with the
    // default margin of 12.
    return QSize(int(std::ceil(largura)) + 2 * FMargem, int(std::ceil(texto.Altura())) + 2 * FMargem);
}

int TBotaoModerno::AlturaDoTexto(int ALargura) const
{
    if (FCaption.isEmpty())
        return 0;
    const QFont fonte = FonteDoTexto();
    // This is a reference, so the assignment below refreshes the mutable cache.
    AlturaMedida &medida = FAlturaMedida;
    if (medida.largura == ALargura && medida.quebrar == FWordWrap && medida.texto == FCaption && medida.fonte == fonte)
        return medida.altura;
    const TextoDoBotao texto = TextoDoBotao::Dispor(FCaption, fonte, ALargura, FWordWrap);
    // The tiny subtraction keeps 3 * 19.0 computed as 57.0000000001 at 57 instead of rounding it
    // up to 58.
    medida = {FCaption, fonte, ALargura, FWordWrap, int(std::ceil(texto.Altura() - 1e-9))};
    return medida.altura;
}

void TBotaoModerno::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    // The target's density, not the screen's: render() into an image of another density gets its own.
    const qreal pixelsPorPonto = pintor.paintEngine()->paintDevice()->devicePixelRatioF();
    const AparenciaEmCache::Estado estado = EstadoAtual();
    // A gradient drawn straight comes out a shade off the kept one in places (its spans are rounded by the
    // target's format and clip): a look with one is always kept, and so is one over no background colour.
    if (FCorDoFundo == clNone || estado.gradiente != clNone) {
        pintor.drawPixmap(0, 0, Aparencia(pixelsPorPonto));
        if (FCorDoFundo == clNone)
            DesenharPorCima(pintor);
        return;
    }
    // Opaque and flat, the look drawn straight over its background colour is the kept pixmap's pixels: a
    // look shown for the first time is drawn so, and kept once it shows again.
    const QPixmap *guardada = FAparencia.ObterSeRepetida(ComumAtual(pixelsPorPonto), estado,
                                                         [this](QPainter &p) { DesenharAparencia(p); });
    if (guardada) {
        pintor.drawPixmap(0, 0, *guardada);
        return;
    }
    pintor.fillRect(rect(), CorParaQColor(FCorDoFundo));
    DesenharAparencia(pintor);
}

const QPixmap &TBotaoModerno::Aparencia(qreal pixelsPorPonto)
{
    return FAparencia.Obter(ComumAtual(pixelsPorPonto), EstadoAtual(), [this](QPainter &p) { DesenharAparencia(p); });
}

AparenciaEmCache::Comum TBotaoModerno::ComumAtual(qreal pixelsPorPonto) const
{
    AparenciaEmCache::Comum comum;
    comum.tamanho = size();
    comum.pixelsPorPonto = pixelsPorPonto;
    comum.fundo = FCorDoFundo;
    comum.borda = FCorBorda;
    comum.corDaFonte = FCorDaFonte;
    comum.raio = FRaio;
    comum.margem = FMargem;
    comum.quebrar = FWordWrap;
    comum.texto = FCaption;
    comum.fonte = FonteDoTexto();
    return comum;
}

AparenciaEmCache::Estado TBotaoModerno::EstadoAtual() const
{
    // The gradient is part of the state only while enabled, matching Desenhar, which ignores it
    // when disabled.
    return {CorAtual(), isEnabled() ? FCorGradiente : clNone};
}

void TBotaoModerno::DesenharAparencia(QPainter &pintor) const
{
    // Over the background colour (the pixmap starts as it), drawing the body there gives the pixels the
    // body's own pixmap laid over that colour gives; then the border and caption over both.
    Desenhar(pintor);
    if (FCorDoFundo != clNone)
        DesenharPorCima(pintor);
}

void TBotaoModerno::Desenhar(QPainter &pintor) const
{
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setPen(Qt::NoPen);

    // The body fills the whole widget; only the rounded corners leave pixels untouched.
    const QRectF corpo(0, 0, width(), height());
    const QColor c1 = CorParaQColor(CorAtual());
    if (FCorGradiente != clNone && isEnabled()) {
        // From (0,0) to (1,1) of the body: t = (x/W + y/H) / 2, whatever the body's proportions.
        QLinearGradient gradiente(0, 0, 1, 1);
        gradiente.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradiente.setColorAt(0, c1);
        gradiente.setColorAt(1, CorParaQColor(FCorGradiente));
        pintor.setBrush(gradiente);
    } else {
        pintor.setBrush(c1);
    }
    pintor.drawPath(CriarCaminhoArredondado(corpo, float(FRaio)));
    // With a border, DesenharPorCima draws the caption after the ring, so it is not drawn here.
    if (FCorBorda == clNone && !FCaption.isEmpty())
        PintarTexto(pintor);
}

void TBotaoModerno::DesenharPorCima(QPainter &pintor) const
{
    if (FCorBorda == clNone)
        return;
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setBrush(Qt::NoBrush);
    pintor.setPen(QPen(CorParaQColor(FCorBorda), 1.0));
    // The half-pixel inset puts the 1-px pen on pixel centres, so the whole ring lies inside the
    // widget.
    pintor.drawPath(CriarCaminhoArredondado(QRectF(0.5, 0.5, width() - 1, height() - 1), float(FRaio)));
    if (!FCaption.isEmpty())
        PintarTexto(pintor);
}

void TBotaoModerno::PintarTexto(QPainter &pintor) const
{
    // A margin too large leaves no area: width 20 with margin 12 gives -4, and nothing is drawn.
    const QRectF area(FMargem, FMargem, width() - 2 * FMargem, height() - 2 * FMargem);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const QFont fonte = FonteDoTexto();
    const TextoDoBotao texto = TextoDoBotao::Encaixar(FCaption, fonte, area.size(), FWordWrap);
    const QFontMetricsF metricas(fonte);
    // The clip is never reset. This holds only because the caption is always the last thing drawn
    // with this painter.
    pintor.setClipRect(area);
    pintor.setFont(fonte);
    pintor.setPen(CorParaQColor(FCorDaFonte));
    // The block of lines is centred and the first baseline sits one ascent below its top. Two
    // 19-px lines in a 20-px area start 9 px above it, and the clip hides the overflow.
    qreal y = area.top() + (area.height() - texto.Altura()) / 2 + metricas.ascent();
    for (const QString &linha : texto.linhas) {
        // Each line is centred on its own width.
        const qreal x = area.left() + (area.width() - metricas.horizontalAdvance(linha)) / 2;
        pintor.drawText(QPointF(x, y), linha);
        y += texto.alturaDaLinha;
    }
}
