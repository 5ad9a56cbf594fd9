#pragma once

#include "workbench/Clock.h"

namespace kovrex {

// The machine's local clock.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace kovrex
