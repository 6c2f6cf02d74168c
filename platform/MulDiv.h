#pragma once

namespace plataforma {

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the result
// does not fit in 32 bits (the Windows MulDiv contract).
int MulDiv(int a, int b, int c);

} // namespace plataforma
