#pragma once

#include "VistasUmaVez.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <memory>
#include <vector>

class TBotaoModerno;

// A plain-text label over a flat background of a colour it is told, or over a drawn control that knows
// the colour it lies on: it keeps its pixels, text and background together, and a paint copies them
// until what they depend on changes. A QLabel lays its text out and shapes it again at every paint, and
// the window repaints whole each time it changes size; the text drawn over the same pixels gives the same
// pixels, so only a change needs drawing. The last few looks are kept, as the window shows the same few
// texts in turn (each step's progress, each outcome), and the last heights measured. A look is drawn
// straight the first time it shows and kept from the second: a look shown once costs no pixmap.
class RotuloSobreCor : public QLabel
{
public:
    RotuloSobreCor(const QColor &fundo, QWidget *parent);
    ~RotuloSobreCor() override;

    // The label lies inside `controle`, a sibling told its background colour (TBotaoModerno::SetCorDoFundo):
    // its look is under the text instead of the flat colour, which stays for anything outside it.
    void SobreOControle(TBotaoModerno *controle);

    int heightForWidth(int largura) const override;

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
        qint64 fundo = 0;      // the control's look under the label (its cache key), 0 over the colour
        QPoint posicaoNoFundo; // where the label lies in it

        bool operator==(const Chave &outra) const;
    };
    struct Guardado
    {
        Chave chave;
        QPixmap pixels;
    };
    // What a height depends on, beside the width.
    struct Medida
    {
        QString texto;
        QFont fonte;
        int largura = 0;
        bool quebrar = false;
        int alinhamento = 0;
        int margem = 0;
        int recuo = 0;
        QMargins margens;
        int altura = 0;

        bool MesmaQue(const Medida &outra) const;
    };
    Medida MedidaAtual(int largura) const;

    Chave ChaveAtual(qreal pixelsPorPonto, const QPixmap *fundo) const;
    QPixmap Desenhar(const Chave &chave, const QPixmap *fundo);

    QColor m_fundo;
    QPointer<TBotaoModerno> m_controle;
    bool m_comoQLabel = false; // nothing kept: painted as a QLabel paints
    std::vector<Guardado> m_guardados; // the most recently shown last
    VistasUmaVez<Chave> m_vistas;
    mutable std::vector<Medida> m_medidas;
    // Draws the kept pixels with QLabel's own paint: a widget cannot render itself from its own paint.
    std::unique_ptr<QLabel> m_desenhista;
};
