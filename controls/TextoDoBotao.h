#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

// How a caption is laid out in a width: the lines it takes and the height of one line. Painting and
// measuring share it, so that a caption measured at a width fits a rectangle that wide.
struct TextoDoBotao
{
    QStringList linhas;
    qreal alturaDaLinha = 0;

    // Paragraphs split at CR LF (an empty one keeps a full line); with `quebrar`, lines wrap at word
    // boundaries to fit `largura`.
    static TextoDoBotao Dispor(const QString &texto, const QFont &fonte, qreal largura, bool quebrar);

    // The lines as drawn in `area`: those that run out of height go and the last one kept ends in an
    // ellipsis; a line that is too wide loses its end to an ellipsis. `cortado` tells whether anything went.
    static TextoDoBotao Encaixar(const QString &texto, const QFont &fonte, const QSizeF &area, bool quebrar);
    bool cortado = false;

    qreal Altura() const { return linhas.size() * alturaDaLinha; }
};
