#pragma once

#include "responses/Dialogs.h"

#include <QList>
#include <QString>

namespace kovrex {

class ResponseMemo;

// The colour of a command-memo line.
enum class LineColour {
    WindowText, // the memo's own text colour
    Red,        // failed rules, failed validations, the stop message of the cancellation page
    Green,      // a valid cancellation document
};

struct CommandLine
{
    QString text; // one memo line; a command text may hold line breaks of its own
    LineColour colour = LineColour::WindowText;

    bool operator==(const CommandLine &) const = default;
};

// Everything the workbench session shows, in the order it happens. A window maps each call onto
// its widgets; another front end prints or records them. Controls are named by the object names
// of the page catalogue (PageDescription), pages by their index.
class SessionOutput : public Dialogs
{
public:
    // --- The command memo of page N (MemoComando_N) ---
    // Its content becomes `lines` (an empty list empties it and resets its colour).
    virtual void setCommandLines(int page, const QList<CommandLine> &lines) = 0;
    // `lines` added below the last line it shows; an empty last line takes the first of them.
    virtual void addCommandLines(int page, const QList<CommandLine> &lines) = 0;

    // --- The response memo of page N (MemoResposta_N), filled in whole batches ---
    virtual ResponseMemo &responseMemo(int page) = 0;

    // --- Message boxes (Dialogs::message) and the application's error report ---
    virtual void error(const QString &text) = 0;

    // --- Controls of page N ---
    virtual void setEnabled(int page, const QString &control, bool enabled) = 0;
    // An input's text (the session edit of the session-number page, the emptied file edit).
    virtual void setInputText(int page, const QString &input, const QString &text) = 0;
    // The caption of the label of an input.
    virtual void setLabel(int page, const QString &input, const QString &caption) = 0;
    // A note of the page (InputKind::Note): shown with `text`, or hidden (keeping its text).
    virtual void showNote(int page, const QString &note, const QString &text) = 0;
    virtual void hideNote(int page, const QString &note) = 0;

    // --- A library call of page N ---
    // Handed to the call worker: no other command may start until callFinished.
    virtual void callStarted(int page, const QString &functionName) = 0;
    // The call is back; what it brought follows (an error report, or the answer and answerShown).
    virtual void callFinished(int page) = 0;
    // The answer is shown and interpreted: "Resposta" comes forward, its end in view when asked.
    virtual void answerShown(int page, bool scrollToEnd) = 0;
    // Nothing of the call is left to show.
    virtual void callEnded(int page) = 0;

    // --- Files ---
    // A file written below the program folder (saved answers, generated cancellation documents).
    virtual void fileWritten(const QString &path) = 0;
    // "Abrir no Browser": the document to open (it exists).
    virtual void openDocument(const QString &path) = 0;
};

} // namespace kovrex
