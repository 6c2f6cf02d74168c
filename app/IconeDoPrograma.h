#pragma once

#include <QIcon>

// The program's icon, MAINICON: on Windows read from the executable's own resources, elsewhere from the
// same icon file built into the program.
QIcon IconeDoPrograma();
