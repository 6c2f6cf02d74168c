#pragma once

#include "ApiFirebird.h"

#include <QDate>
#include <QDateTime>
#include <cstdint>

// Firebird's calendar: days counted from 17 November 1858, a time of day in ten-thousandths of a second.

QDate DataDoFirebird(std::int32_t dias);
// A valid moment as the client sends it, to the millisecond.
fb::Timestamp TimestampDoFirebird(const QDateTime &momento);
// The moment as read, to the millisecond.
QDateTime MomentoDoFirebird(const fb::Timestamp &timestamp);
