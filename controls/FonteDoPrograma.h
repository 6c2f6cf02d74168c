#pragma once

#include <QFont>

// The program's typeface, "Segoe UI" (with "Open Sans" behind it), or "Open Sans" alone where the system
// has no Segoe UI. Callers set the size, in pixels or points.
QFont FonteDoPrograma(bool negrito);
