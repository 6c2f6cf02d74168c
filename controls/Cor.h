#pragma once

#include <QColor>
#include <cstdint>

// A colour as the program stores it: 0x00BBGGRR (red in the low byte). A negative value names a system
// colour by the index in its low byte; clNone means no colour.
using TColor = std::int32_t;

constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor CorRGB(int vermelho, int verde, int azul)
{
    return TColor(vermelho | (verde << 8) | (azul << 16));
}

// Resolves a system colour to its RGB value; any other value is returned unchanged.
TColor ColorToRGB(TColor cor);

// Lightens (factor >= 0) or darkens (factor < 0) each component; always a plain RGB colour.
TColor AjustarCor(TColor cor, float fator);

// The resolved colour as opaque 0xAARRGGBB.
std::uint32_t CorParaARGB(TColor cor);

// The resolved colour as a QColor, opaque.
QColor CorParaQColor(TColor cor);
