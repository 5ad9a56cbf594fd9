/*
 * Turns each call the session makes on its output into data a test can compare afterwards. Command
 * lines go to a list per page, response text is written straight into the memo object handed back
 * by reference, and the remaining overrides append one prefixed string to a single event list
 * shared by all pages, so that the order between kinds of report can be checked. Changes to a
 * command memo leave no event, so a test has to read the memo as well. The event list grows until
 * the test clears it between two steps.
 */
#pragma once

// A session output that keeps what a window would show: the command memos line by line with
// their colours, the response memos, the state of the controls, and every report in order.

#include "RecordingMemo.h"
#include "session/SessionOutput.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

class RecordingOutput final : public kovrex::SessionOutput
{
public:
    void setCommandLines(int page, const QList<kovrex::CommandLine> &lines) override
    {
        commandMemo[page].clear();
        addCommandLines(page, lines);
    }
    void addCommandLines(int page, const QList<kovrex::CommandLine> &lines) override
    {
        // The replacement takes over the colour as well as the text, and the rule is applied anew
        // for each line: adding "" and then "a" to an empty memo leaves only "a".
        QList<kovrex::CommandLine> &memo = commandMemo[page];
        for (const kovrex::CommandLine &line : lines) {
            // An empty last line takes the text.
            if (!memo.isEmpty() && memo.last().text.isEmpty())
                memo.last() = line;
            else
                memo.append(line);
        }
    }
    // The first use of a page creates its memo. std::map keeps the reference valid while the memos
    // of other pages are added.
    kovrex::ResponseMemo &responseMemo(int page) override { return responseMemos[page]; }
    void message(const QString &text) override { events << QStringLiteral("message: ") + text; }
    void error(const QString &text) override { events << QStringLiteral("error: ") + text; }
    void setEnabled(int, const QString &control, bool on) override
    {
        // Keyed by the control's name alone, so the last report wins whatever the page. A name
        // never reported reads as false through value().
        enabled[control] = on;
        events << (on ? QStringLiteral("enabled: ") : QStringLiteral("disabled: ")) + control;
    }
    void setInputText(int, const QString &input, const QString &text) override
    {
        inputTexts[input] = text;
        events << QStringLiteral("text: ") + input + QStringLiteral(" = ") + text;
    }
    void setLabel(int, const QString &input, const QString &caption) override
    {
        events << QStringLiteral("label: ") + input + QStringLiteral(" = ") + caption;
    }
    void showNote(int, const QString &note, const QString &text) override
    {
        events << QStringLiteral("note: ") + note + QStringLiteral(" = ") + text;
    }
    void hideNote(int, const QString &note) override { events << QStringLiteral("hidden: ") + note; }
    void callStarted(int page, const QString &functionName) override
    {
        events << QStringLiteral("started: %1 %2").arg(page).arg(functionName);
    }
    void callFinished(int page) override { events << QStringLiteral("finished: %1").arg(page); }
    void answerShown(int page, bool scrollToEnd) override
    {
        events << QStringLiteral("shown: %1%2").arg(page).arg(scrollToEnd ? QStringLiteral(" at its end") : QString());
    }
    void callEnded(int page) override { events << QStringLiteral("ended: %1").arg(page); }
    void fileWritten(const QString &path) override { events << QStringLiteral("file: ") + path; }
    void openDocument(const QString &path) override { events << QStringLiteral("open: ") + path; }

    // The texts of page N's command memo.
    QStringList commandTexts(int page) const
    {
        QStringList texts;
        for (const kovrex::CommandLine &line : commandMemo.value(page))
            texts << line.text;
        return texts;
    }
    // The events that start with `prefix`.
    QStringList eventsOf(const QString &prefix) const { return events.filter(prefix); }

    QHash<int, QList<kovrex::CommandLine>> commandMemo;
    std::map<int, RecordingMemo> responseMemos;
    QHash<QString, bool> enabled;
    QHash<QString, QString> inputTexts;
    QStringList events;
};
