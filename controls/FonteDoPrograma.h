#pragma once

#include <QFont>

// The program's typeface, "Segoe UI", with a sans-serif fallback where it is missing. Callers set the
// size, in pixels or points.
QFont FonteDoPrograma(bool negrito);
