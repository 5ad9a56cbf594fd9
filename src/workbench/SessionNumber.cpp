/*
 * Turns a time of day into a session number through a fixed chain of steps, so equal times give
 * equal numbers. Exact midnight gives seed 0, state 1, draw 0 and the text 000001.
 */
#include "workbench/SessionNumber.h"

namespace kovrex {

namespace {
constexpr quint32 kSessionRange = 999998;
}

quint16 sessionSeed(const QTime &time)
{
    // Every product and sum wraps at 65536, as on 16-bit words; 34463 is 0x869F.
    const auto h = quint16(time.hour());
    const auto m = quint16(time.minute());
    const auto s = quint16(time.second());
    const auto ms = quint16(time.msec());
    quint16 seed = quint16(h * quint16(999));
    seed = quint16(seed + quint16(m * quint16(9999)));
    seed = quint16(seed + s);
    seed = quint16(seed + quint16(ms * quint16(34463)));
    return seed;
}

quint32 advanceSessionGenerator(quint32 state)
{
    return state * 134775813u + 1u;
}

quint32 boundedSessionDraw(quint32 state, quint32 range)
{
    // Both factors are widened first, since a 32-bit product would lose the upper half that holds
    // the draw.
    return quint32((quint64(range) * quint64(state)) >> 32);
}

QString sessionNumberText(quint32 r)
{
    // Widening before the addition keeps the largest r from wrapping to 0.
    return QStringLiteral("%1").arg(quint64(r) + 1, 6, 10, QLatin1Char('0'));
}

QString sessionNumberAt(const QTime &time)
{
    const quint32 state = advanceSessionGenerator(sessionSeed(time));
    return sessionNumberText(boundedSessionDraw(state, kSessionRange));
}

QString geranumsessao(const Clock &clock)
{
    return sessionNumberAt(clock.now().time());
}

} // namespace kovrex
