#pragma once

#include <QString>

#include <optional>

namespace kovrex::verification {

// The moment of dEmi (AAAAMMDD) and hEmi (hhmmss). The document carries no time zone: it is read
// as the local time of this machine, the device's own when the bundled emulator emitted it here.
class EmissionTime
{
public:
    // Seconds since the epoch; nothing when the date or the time is no valid moment.
    static std::optional<qint64> of(const QString &date, const QString &time);
    // "30/12/2026 09:40:00"
    static QString shown(const QString &date, const QString &time);
};

} // namespace kovrex::verification
