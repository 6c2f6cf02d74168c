#pragma once

#include "Cor.h"
#include "VistasUmaVez.h"

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

// The rendered looks of one drawn control kept as pixmaps, the way KDE's KLed keeps its LED: one per state
// shown (hover, pressed, disabled and at rest differ only in the body's colours), all valid while what else
// the pixels depend on stays the same. A change there drops them all; painting is then a copy of a pixmap
// until something that changes the look changes.
class AparenciaEmCache
{
public:
    // What every state's pixels depend on.
    struct Comum
    {
        QSize tamanho;
        qreal pixelsPorPonto = 1; // the target's device pixel ratio
        TColor fundo = clNone;    // what the pixmap starts as: this colour, or transparent
        TColor borda = clNone;
        TColor corDaFonte = clNone;
        int raio = 0;
        int margem = 0;
        bool quebrar = false;
        QString texto;
        QFont fonte;

        bool operator==(const Comum &outra) const;
        bool operator!=(const Comum &outra) const { return !(*this == outra); }
    };
    // What tells one state's pixels from another's.
    struct Estado
    {
        TColor corpo = clNone;
        TColor gradiente = clNone; // clNone: a plain body

        bool operator==(const Estado &outro) const { return corpo == outro.corpo && gradiente == outro.gradiente; }
    };

    // The look of `estado` under `comum`; `desenhar` renders it, onto a pixmap of the control's size filled
    // with `comum.fundo` (transparent without one), only when it is not kept yet.
    const QPixmap &Obter(const Comum &comum, const Estado &estado, const std::function<void(QPainter &)> &desenhar);
    // The same for a look shown before: null the first time one is asked for, which the caller then draws
    // straight. Kept only once shown again, a look the window shows once (most of its first paint) costs
    // neither a pixmap nor a copy.
    const QPixmap *ObterSeRepetida(const Comum &comum, const Estado &estado,
                                   const std::function<void(QPainter &)> &desenhar);

private:
    // Disabled, pressed, hover and at rest.
    static constexpr std::size_t kEstados = 4;

    struct Guardada
    {
        Estado estado;
        QPixmap pixmap;
    };

    // Drops every look when what they all depend on changed.
    void Renovar(const Comum &comum);

    Comum m_comum;
    std::vector<Guardada> m_guardadas; // at most one per state a control has
    VistasUmaVez<Estado> m_vistas {kEstados};
};
