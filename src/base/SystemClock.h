#pragma once

#include "base/Clock.h"

namespace kovrex {

// The machine's local clock.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace kovrex
