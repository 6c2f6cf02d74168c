#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <memory>

// A plain-text label over a flat background of a colour it is told: it keeps its pixels, text and
// background together, and a paint copies them until what they depend on changes. A QLabel lays its text
// out and shapes it again at every paint, and the window repaints whole each time it changes size; the
// text drawn over the same colour gives the same pixels, so only a change needs drawing.
class RotuloSobreCor : public QLabel
{
public:
    RotuloSobreCor(const QColor &fundo, QWidget *parent);
    ~RotuloSobreCor() override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // What the kept pixels depend on.
    struct Chave
    {
        QString texto;
        QSize tamanho;
        qreal pixelsPorPonto = 0;
        QFont fonte;
        QRgb cor = 0;
        bool habilitado = true;
        int alinhamento = 0;
        bool quebrar = false;

        bool operator==(const Chave &outra) const;
    };
    Chave ChaveAtual(qreal pixelsPorPonto) const;

    QColor m_fundo;
    Chave m_chave;
    QPixmap m_pixels;
    // Draws the kept pixels with QLabel's own paint: a widget cannot render itself from its own paint.
    std::unique_ptr<QLabel> m_desenhista;
};
