#pragma once

#include <QString>

namespace kovrex {

// One evaluated rule of "Analisar": its message and whether the rule failed (a rule that holds
// shows nothing).
struct Finding
{
    QString message;
    bool failed = false;
};

} // namespace kovrex
