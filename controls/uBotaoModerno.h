#pragma once

#include "AparenciaEmCache.h"
#include "Cor.h"

#include <QPainterPath>
#include <QWidget>
#include <optional>

class QFont;
class QPainter;

// The rounded path of four corner arcs, each in a d x d square with d = min(shorter side, 2 * raio);
// the plain rectangle when d <= 0.
QPainterPath CriarCaminhoArredondado(const QRectF &retangulo, float raio);

// Style bits of a font as the caption passes them on: bold 1, italic 2 (never underline or strike-out).
int EstiloDaFonte(const QFont &fonte);

// The program's drawn control: a rounded, colour-filled surface with an optional diagonal gradient, an
// optional one-pixel border and a centred caption. Clickable, it behaves as a push button (hover and
// pressed colours, hand pointer) and a screen reader sees a push button named by its caption; otherwise
// it is a band or card, read as static text. It has no native window and paints no background of its own,
// so the parent shows in the corners. Each look it shows is rendered once and kept (AparenciaEmCache): a
// paint copies it until a property, the size, the state, the font or the pixel density changes it. Told
// the colour it lies on (SetCorDoFundo), it keeps that colour in the corners and the border and caption
// drawn over the body too: the kept look is then all it shows, opaque, and a paint is a plain copy; a flat
// one (no gradient) is drawn straight the first time it shows and kept from the second, so a look shown
// once (the window's first paint) costs no pixmap.
class TBotaoModerno : public QWidget
{
    Q_OBJECT
    // Colours are TColor values (an int: 0x00BBGGRR, or clNone).
    Q_PROPERTY(int Cor READ Cor WRITE SetCor)
    Q_PROPERTY(int CorHover READ CorHover WRITE SetCorHover)
    Q_PROPERTY(int CorPressionado READ CorPressionado WRITE SetCorPressionado)
    Q_PROPERTY(int CorDesabilitado READ CorDesabilitado WRITE SetCorDesabilitado)
    Q_PROPERTY(int CorGradiente READ CorGradiente WRITE SetCorGradiente)
    Q_PROPERTY(int CorBorda READ CorBorda WRITE SetCorBorda)
    Q_PROPERTY(int CorDaFonte READ CorDaFonte WRITE SetCorDaFonte)
    Q_PROPERTY(int CorDoFundo READ CorDoFundo WRITE SetCorDoFundo)
    Q_PROPERTY(int Raio READ Raio WRITE SetRaio)
    Q_PROPERTY(int Margem READ Margem WRITE SetMargem)
    Q_PROPERTY(bool Clicavel READ Clicavel WRITE SetClicavel)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Hover READ Hover)
    Q_PROPERTY(bool Pressionado READ Pressionado)

public:
    explicit TBotaoModerno(QWidget *AOwner = nullptr);

    // Sets the base colour and derives the hover (+12 %) and pressed (-15 %) colours; always repaints.
    void DefinirCor(TColor ACor);
    // Height in pixels the caption needs at width ALargura; 0 for an empty caption.
    int AlturaDoTexto(int ALargura) const;
    // The colour of the current state: disabled, pressed, hovered or base.
    TColor CorAtual() const;
    // The font the caption is drawn and measured in: the control's family and style bits, at its
    // character height in pixels.
    QFont FonteDoTexto() const;
    // The caption's lines as they are (unwrapped), with the margin all round.
    QSize sizeHint() const override;
    // The kept look of the current state at `pixelsPorPonto` pixels per point, rendered first when it is not
    // kept yet. With a background colour, everything the control shows.
    const QPixmap &Aparencia(qreal pixelsPorPonto);

    TColor Cor() const { return FCor; }
    TColor CorHover() const { return FCorHover; }
    TColor CorPressionado() const { return FCorPressionado; }
    TColor CorDesabilitado() const { return FCorDesabilitado; }
    TColor CorGradiente() const { return FCorGradiente; }
    TColor CorBorda() const { return FCorBorda; }
    int Raio() const { return FRaio; }
    int Margem() const { return FMargem; }
    bool Clicavel() const { return FClicavel; }
    bool WordWrap() const { return FWordWrap; }
    QString Caption() const { return FCaption; }
    TColor CorDaFonte() const { return FCorDaFonte; }
    // The colour of what lies under the control (its parent's background there); clNone: not told.
    TColor CorDoFundo() const { return FCorDoFundo; }
    bool Hover() const { return FHover; }
    bool Pressionado() const { return FPressionado; }

    void SetCor(TColor valor);
    void SetCorHover(TColor valor);
    void SetCorPressionado(TColor valor);
    void SetCorDesabilitado(TColor valor);
    void SetCorGradiente(TColor valor);
    void SetCorBorda(TColor valor);
    void SetRaio(int valor);
    void SetMargem(int valor);
    void SetClicavel(bool valor);
    void SetWordWrap(bool valor);
    // Also the name a screen reader announces.
    void SetCaption(const QString &valor);
    void SetCorDaFonte(TColor valor);
    void SetCorDoFundo(TColor valor);

signals:
    // The left button was released over the control after going down on it.
    void OnClick();

protected:
    // Asks for a repaint; every change that shows goes through here.
    virtual void Invalidate();

    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void enterEvent(QEnterEvent *evento) override;
#else
    void enterEvent(QEvent *evento) override;
#endif
    void leaveEvent(QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    // Renders what the kept pixmap of the current state holds, at the control's size: the body, and the
    // caption unless a border goes over the body.
    virtual void Desenhar(QPainter &pintor) const;
    // What goes over the kept pixmap at each paint: with a border, the ring and then the caption. A ring
    // kept in the pixmap would blend over the body's soft edge twice and come out a shade off.
    void DesenharPorCima(QPainter &pintor) const;

private:
    // What the kept pixmap holds: the body (Desenhar); over the background colour, what goes over it too.
    void DesenharAparencia(QPainter &pintor) const;
    // What every state's look depends on now, and what tells the current state's.
    AparenciaEmCache::Comum ComumAtual(qreal pixelsPorPonto) const;
    AparenciaEmCache::Estado EstadoAtual() const;
    void PintarTexto(QPainter &pintor) const;
    void MouseEntrou();
    void MouseSaiu();
    void AtualizarCursor();
    template<typename T>
    void Gravar(T &campo, T valor);

    TColor FCor;
    TColor FCorHover;
    TColor FCorPressionado;
    TColor FCorDesabilitado;
    TColor FCorGradiente;
    TColor FCorBorda;
    int FRaio;
    int FMargem;
    bool FClicavel;
    bool FWordWrap;
    bool FHover = false;
    bool FPressionado = false;
    QString FCaption;
    TColor FCorDaFonte;
    TColor FCorDoFundo = clNone;
    bool FEsquerdoAbaixo = false; // the left button went down here: a release over the control clicks
    AparenciaEmCache FAparencia;
    // The last caption height measured, kept with what it depends on: the window lays itself out on every
    // change of size, with the same caption.
    struct AlturaMedida
    {
        QString texto;
        QFont fonte;
        int largura = -1;
        bool quebrar = false;
        int altura = 0;
    };
    mutable AlturaMedida FAlturaMedida;
    // FonteDoTexto, made once per font and pixel size (every paint and measure asks for it); a font change
    // drops it.
    mutable std::optional<QFont> FFonteDoTexto;
};
