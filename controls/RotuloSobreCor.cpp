#include "RotuloSobreCor.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

RotuloSobreCor::RotuloSobreCor(const QColor &fundo, QWidget *parent) : QLabel(parent), m_fundo(fundo)
{
    setTextFormat(Qt::PlainText);
}

RotuloSobreCor::~RotuloSobreCor() = default;

bool RotuloSobreCor::Chave::operator==(const Chave &outra) const
{
    return texto == outra.texto && tamanho == outra.tamanho && pixelsPorPonto == outra.pixelsPorPonto
           && fonte == outra.fonte && cor == outra.cor && habilitado == outra.habilitado
           && alinhamento == outra.alinhamento && quebrar == outra.quebrar;
}

RotuloSobreCor::Chave RotuloSobreCor::ChaveAtual(qreal pixelsPorPonto) const
{
    Chave chave;
    chave.texto = text();
    chave.tamanho = size();
    chave.pixelsPorPonto = pixelsPorPonto;
    chave.fonte = font();
    chave.habilitado = isEnabled();
    chave.cor = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()).rgba();
    chave.alinhamento = int(alignment());
    chave.quebrar = wordWrap();
    return chave;
}

void RotuloSobreCor::paintEvent(QPaintEvent *)
{
    // The target's density, not the screen's: render() into an image of another density gets its own.
    qreal pixelsPorPonto = 1;
    {
        const QPainter sonda(this);
        pixelsPorPonto = sonda.paintEngine()->paintDevice()->devicePixelRatioF();
    }
    const Chave chave = ChaveAtual(pixelsPorPonto);
    if (m_pixels.isNull() || !(chave == m_chave)) {
        m_chave = chave;
        m_pixels = QPixmap(int(std::ceil(width() * pixelsPorPonto)), int(std::ceil(height() * pixelsPorPonto)));
        m_pixels.setDevicePixelRatio(pixelsPorPonto);
        m_pixels.fill(m_fundo);
        if (!m_desenhista) {
            m_desenhista = std::make_unique<QLabel>();
            m_desenhista->setTextFormat(Qt::PlainText);
        }
        if (m_desenhista->style() != style())
            m_desenhista->setStyle(style());
        m_desenhista->setFont(font());
        m_desenhista->setPalette(palette());
        m_desenhista->setForegroundRole(foregroundRole());
        m_desenhista->setAlignment(alignment());
        m_desenhista->setWordWrap(wordWrap());
        m_desenhista->setEnabled(isEnabled());
        m_desenhista->setText(text());
        m_desenhista->resize(size());
        m_desenhista->render(&m_pixels, QPoint(), QRegion(), RenderFlags());
    }
    QPainter(this).drawPixmap(0, 0, m_pixels);
}
