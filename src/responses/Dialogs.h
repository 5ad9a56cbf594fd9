#pragma once

#include <QString>

namespace kovrex {

// The message boxes that the response and document operations show. The workbench session's output
// derives from it (the window shows QMessageBox); tests record the texts and their order. message() returns when the
// operator has closed the box, so what an operation does after it happens after the box was closed.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message box with an OK button.
    virtual void message(const QString &text) = 0;
    // A warning box: something the operator must act on (the device did something whose result
    // could not be kept). A plain message box unless the front end shows warnings otherwise.
    virtual void warning(const QString &text) { message(text); }
};

} // namespace kovrex
