#pragma once

#include <QString>

// The statement with every named parameter (":NOME") turned into the client's positional marker "?".
// Text inside quotes and comments is left alone. The client's DSQL only knows positional parameters.
QString ComParametrosPosicionais(const QString &sql);
