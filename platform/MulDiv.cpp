/*
 * On Windows this is the system MulDiv. Elsewhere the product is taken in 64 bits, so it cannot
 * overflow, and it is rounded by moving half the divisor away from zero before the truncating
 * division.
 */
#include "MulDiv.h"

#include <cstdint>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#endif

namespace plataforma {

int MulDiv(int a, int b, int c)
{
#ifdef _WIN32
    return ::MulDiv(a, b, c);
#else
    if (c == 0)
        return -1;
    const std::int64_t produto = std::int64_t(a) * b;
    std::int64_t divisor = c;
    std::int64_t dividendo = produto;
    // The sign is moved onto the dividend, so half the divisor is never negative: 7 * 1 / -2 gives
    // (-7 - 1) / 2 = -4.
    if (divisor < 0) {
        divisor = -divisor;
        dividendo = -dividendo;
    }
    const std::int64_t meio = divisor / 2;
    const std::int64_t resultado = dividendo >= 0 ? (dividendo + meio) / divisor : (dividendo - meio) / divisor;
    if (resultado > std::numeric_limits<int>::max() || resultado < std::numeric_limits<int>::min())
        return -1;
    return int(resultado);
#endif
}

} // namespace plataforma
