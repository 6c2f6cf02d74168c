#pragma once

#include "Exception.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// The end moment of a contingency: its default, how it is put together from the pickers, how it is
// written and the rule that it must lie in the future.

constexpr int kDiasFimPadrao = 4;
constexpr int kHoraFimPadrao = 10;

// The user's date and time separators ("/" and ":" where the locale has none).
struct Separadores
{
    QChar data = u'/';
    QChar hora = u':';
    static Separadores DoLocal(const QLocale &local);
};

// The default end moment's date: today plus four days.
QDate DataFimPadrao(const QDate &hoje);
QTime HoraFimPadrao();

// The end moment from the two pickers: the first's date, the second's hour and minute, zero seconds.
QDateTime ComporFim(const QDate &data, const QTime &hora);

// "dd/MM/yyyy às HH:mm" (comAs) or "dd/MM/yyyy HH:mm", with the given separators.
QString FormatarMomento(const QDateTime &momento, const Separadores &separadores, bool comAs);

// Whether `fim`, put together from a date and a time of day, names a time this computer's clock skips
// (the hour lost when daylight saving time begins): such a moment is invalid but keeps the date and the
// time it was given.
bool CaiNaHoraPulada(const QDateTime &fim);
// Why such a moment cannot be the end: "cai na hora que o relógio deste computador pula...".
QString MotivoDaHoraPulada();

// An end moment refused before anything is read or written: it does not exist here, or it is not after now.
class EFimRecusado : public Exception
{
public:
    using Exception::Exception;
};

// Why `fim` cannot be the end, on one line, as of `agora`; empty when it is a moment that exists here and
// lies strictly after `agora`.
QString MotivoDoFimRecusado(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores);
// Throws EFimRecusado, titled, unless `fim` is a moment that exists here and lies strictly after `agora`.
void ValidarFim(const QDateTime &fim, const QDateTime &agora, const Separadores &separadores);
