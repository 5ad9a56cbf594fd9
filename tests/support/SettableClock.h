#pragma once

#include "base/Clock.h"

namespace kovrex {

// A clock that shows whatever time it was last set to (for tests and scripted runs).
class SettableClock final : public Clock
{
public:
    SettableClock() = default;
    explicit SettableClock(QDateTime time) : m_time(std::move(time)) {}

    QDateTime now() const override { return m_time; }
    void set(const QDateTime &time) { m_time = time; }
    // Keeps the date, changes the time of day.
    void setTime(const QTime &time) { m_time.setTime(time); }

private:
    QDateTime m_time{QDate(2024, 1, 1), QTime(0, 0)};
};

} // namespace kovrex
