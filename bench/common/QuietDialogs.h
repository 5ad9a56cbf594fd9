#pragma once

#include "responses/Dialogs.h"

namespace kovrex::bench {

// Message boxes counted, never shown.
class QuietDialogs : public Dialogs
{
public:
    void message(const QString &) override { ++m_count; }
    int m_count = 0;
};

} // namespace kovrex::bench
