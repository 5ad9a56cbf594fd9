#pragma once

#include <QDateTime>

namespace kovrex {

// The local clock, behind an interface so that tests set the time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local date and time now, with milliseconds.
    virtual QDateTime now() const = 0;
};

} // namespace kovrex
