/*
 * Answers the Clock interface with the current local date and time.
 */
#include "base/SystemClock.h"

namespace kovrex {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace kovrex
