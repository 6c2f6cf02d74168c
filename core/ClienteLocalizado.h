#pragma once

#include <QString>
#include <QStringList>

// An environment variable's value as a folder ending in "\" (the platform's separator); empty when unset.
QString PastaDeAmbiente(const QString &nome);

// The five places searched for the Firebird client library, in order.
QStringList CandidatosFbClient(const QString &pastaDoExecutavel);

// The first candidate that is an existing file; empty when none is.
QString LocalizarFbClient(const QString &pastaDoExecutavel);
