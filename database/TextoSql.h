#pragma once

#include <QString>
#include <QStringList>

// The named parameters (":NOME") of a statement, each once, in the order they first appear; a name that
// differs only in case is the same one, as unquoted names are for the server. Text inside quotes and
// comments is left alone.
QStringList NomesDosParametros(const QString &sql);
