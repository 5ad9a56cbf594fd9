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

    // A message box with an OK button that informs: what was done, what the device said.
    virtual void message(const QString &text) = 0;
    // A message box with an OK button that warns: what could not be done (a file not found, not
    // saved, a call refused). Shown as message() where no difference is made.
    virtual void warning(const QString &text) { message(text); }
    // The warning that the device did what it was asked but its document could not be kept: a
    // front end that reports a run's outcome (the command line) gives it a status of its own.
    virtual void documentNotKept(const QString &text) { warning(text); }
};

} // namespace kovrex
