#include "Cor.h"

#include "CoresDoSistema.h"

#include <algorithm>
#include <cmath>

namespace {

int Ajustado(int componente, float fator)
{
    // The factor is widened exactly to double before the product, so that the single-precision
    // factors give their own (documented) roundings.
    const double f = double(fator);
    const long valor = f >= 0 ? componente + std::lround((255 - componente) * f) : std::lround(componente * (1.0 + f));
    return int(std::clamp<long>(valor, 0, 255));
}

} // namespace

TColor ColorToRGB(TColor cor)
{
    if (cor < 0)
        return TColor(plataforma::CorDoSistema(cor & 0xFF));
    return cor;
}

TColor AjustarCor(TColor cor, float fator)
{
    const TColor rgb = ColorToRGB(cor);
    return CorRGB(Ajustado(rgb & 0xFF, fator), Ajustado((rgb >> 8) & 0xFF, fator), Ajustado((rgb >> 16) & 0xFF, fator));
}

std::uint32_t CorParaARGB(TColor cor)
{
    const auto rgb = std::uint32_t(ColorToRGB(cor));
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

QColor CorParaQColor(TColor cor)
{
    return QColor::fromRgba(CorParaARGB(cor));
}
