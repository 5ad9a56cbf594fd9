/*
 * Turns the two fixed-width texts of an emission into epoch seconds for comparisons and into a
 * readable form for messages.
 */
#include "verification/EmissionTime.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

std::optional<qint64> EmissionTime::of(const QString &date, const QString &time)
{
    // Each length is tested alone: 7 and 7 characters would also join into 14 and be read as some
    // other moment.
    if (date.size() != 8 || time.size() != 6)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(date + time, u"yyyyMMddHHmmss"_s);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toSecsSinceEpoch();
}

QString EmissionTime::shown(const QString &date, const QString &time)
{
    // Texts of the wrong length are shown as written, so the message still tells what the document
    // holds.
    if (date.size() != 8 || time.size() != 6)
        return date + u' ' + time;
    return u"%1/%2/%3 %4:%5:%6"_s.arg(date.mid(6, 2), date.mid(4, 2), date.left(4), time.left(2), time.mid(2, 2),
                                      time.mid(4, 2));
}

} // namespace kovrex::verification
