/*
 * Converts between Firebird's day count and time unit and Qt's dates through Julian days.
 */
#include "DatasDoFirebird.h"

namespace {

// Day 0 of Firebird's calendar is 17 November 1858, Julian day 2400001.
constexpr qint64 kDiaZeroDoFirebird = 2400001;

} // namespace

QDate DataDoFirebird(std::int32_t dias)
{
    return QDate::fromJulianDay(qint64(dias) + kDiaZeroDoFirebird);
}

fb::Timestamp TimestampDoFirebird(const QDateTime &momento)
{
    // The time is sent in ten-thousandths of a second: 1500 ms after midnight goes as 15000;
    // reading divides by ten and drops the remainder.
    return {std::int32_t(momento.date().toJulianDay() - kDiaZeroDoFirebird),
            std::uint32_t(momento.time().msecsSinceStartOfDay()) * 10u};
}

QDateTime MomentoDoFirebird(const fb::Timestamp &timestamp)
{
    return QDateTime(DataDoFirebird(timestamp.data), QTime::fromMSecsSinceStartOfDay(int(timestamp.hora / 10u)));
}
