#pragma once

#include "FimDaContingencia.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// A moment as the operator reads it, written out for the tests' expectations (not with the program's own
// formatting): "dd/MM/yyyy HH:mm", or "dd/MM/yyyy às HH:mm", with the user's separators.
inline QString MomentoEscrito(const QDateTime &momento, bool comAs)
{
    const Separadores s = Separadores::DoLocal(QLocale::system());
    return momento.toString(comAs ? QStringLiteral("dd/MM/yyyy 'às' HH:mm") : QStringLiteral("dd/MM/yyyy HH:mm"))
        .replace(u'/', s.data)
        .replace(u':', s.hora);
}
