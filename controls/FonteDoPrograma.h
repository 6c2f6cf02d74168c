#pragma once

#include <QFont>

// The program's typeface, "Segoe UI", with "Open Sans" where it is missing. Callers set the size, in
// pixels or points.
QFont FonteDoPrograma(bool negrito);
