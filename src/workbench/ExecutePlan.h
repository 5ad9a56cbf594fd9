#pragma once

#include "workbench/PreparedCall.h"

#include <QString>

namespace kovrex {

// What "Executar" on a page comes to, after its "Mostrar" step ran.
struct ExecutePlan
{
    enum class Kind {
        Nothing,         // the page does nothing (SetDriver): no command text, no call
        Call,            // make the call in `call`
        Refused,         // no call; tell the operator `message` (message box)
        ConversionError, // no call; show `message` with the application's error report
    };

    Kind kind = Kind::Nothing;
    QString commandText; // the command text "Mostrar" built and showed (empty for Nothing)
    QString message;     // Refused, ConversionError
    PreparedCall call;   // Call
};

} // namespace kovrex
