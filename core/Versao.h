#pragma once

#include <QString>

// The program's version ("1.0.0.0"): the build's one source, which the executables' version
// information, --versao and the release's name also take.
QString VersaoDoPrograma();
