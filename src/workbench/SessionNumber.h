#pragma once

#include "base/Clock.h"

#include <QString>
#include <QTime>

namespace kovrex {

// Session numbers: six decimal digits, 000001 to 999998, drawn from the time of day.
// The steps are public so that each one can be checked on its own.

// Seed from the time of day: (hour*999 + minute*9999 + second + millisecond*34463) on 16-bit words.
quint16 sessionSeed(const QTime &time);
// One step of the generator: state*134775813 + 1 modulo 2^32.
quint32 advanceSessionGenerator(quint32 state);
// Bounded draw: the upper 32 bits of range*state, so 0 <= result < range.
quint32 boundedSessionDraw(quint32 state, quint32 range);
// The draw r as the session number text: r + 1, six digits, zero-padded.
QString sessionNumberText(quint32 r);
// Seeds the generator from the time of day and draws once: seed, advance, bounded draw over 999998.
QString sessionNumberAt(const QTime &time);

// A fresh session number from the clock's time of day (the date plays no part).
QString geranumsessao(const Clock &clock);

} // namespace kovrex
