/*
 * Keeps one pixmap per state for the last Comum passed, and every call first compares that Comum.
 * Obter draws a missing state onto a new pixmap of the control's size. ObterSeRepetida hands out a
 * pixmap only for a state already kept or asked for before.
 */
#include "AparenciaEmCache.h"

#include <QPainter>
#include <cmath>

bool AparenciaEmCache::Comum::operator==(const Comum &outra) const
{
    return tamanho == outra.tamanho && pixelsPorPonto == outra.pixelsPorPonto && fundo == outra.fundo
           && borda == outra.borda
           && corDaFonte == outra.corDaFonte && raio == outra.raio && margem == outra.margem
           && quebrar == outra.quebrar && texto == outra.texto && fonte == outra.fonte
           && fonte.styleStrategy() == outra.fonte.styleStrategy();
}

void AparenciaEmCache::Renovar(const Comum &comum)
{
    // Any differing field drops every kept look, so a pixmap never outlives the size, colours,
    // text or font it was drawn with.
    if (comum == m_comum)
        return;
    m_comum = comum;
    m_guardadas.clear();
    m_vistas.Esquecer();
}

const QPixmap *AparenciaEmCache::ObterSeRepetida(const Comum &comum, const Estado &estado,
                                                 const std::function<void(QPainter &)> &desenhar)
{
    Renovar(comum);
    for (const Guardada &guardada : m_guardadas) {
        if (guardada.estado == estado)
            return &guardada.pixmap;
    }
    return m_vistas.PrimeiraVez(estado) ? nullptr : &Obter(comum, estado, desenhar);
}

const QPixmap &AparenciaEmCache::Obter(const Comum &comum, const Estado &estado,
                                       const std::function<void(QPainter &)> &desenhar)
{
    Renovar(comum);
    for (const Guardada &guardada : m_guardadas) {
        if (guardada.estado == estado)
            return guardada.pixmap;
    }
    if (m_guardadas.size() >= kEstados) // colours changed under the same size and text: the oldest goes
        m_guardadas.erase(m_guardadas.begin());
    // The size is rounded up to whole device pixels: 30 points at 1.25 give ceil(37.5) = 38.
    const QSize pixels(int(std::ceil(comum.tamanho.width() * comum.pixelsPorPonto)),
                       int(std::ceil(comum.tamanho.height() * comum.pixelsPorPonto)));
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(comum.pixelsPorPonto);
    // Filled with an opaque colour the pixmap keeps the screen's opaque format, and drawing it is a copy.
    pixmap.fill(comum.fundo == clNone ? QColor(Qt::transparent) : CorParaQColor(comum.fundo));
    // A zero size gives a null pixmap, which is kept undrawn.
    if (!pixmap.isNull()) {
        QPainter pintor(&pixmap);
        desenhar(pintor);
    }
    m_guardadas.push_back({estado, pixmap});
    return m_guardadas.back().pixmap;
}
