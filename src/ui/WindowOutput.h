#pragma once

#include "session/SessionOutput.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <memory>

class QPlainTextEdit;

namespace kovrex::ui {

class AnswerViewMemo;
class TFKovrex;

// What the workbench session shows, put on the window's widgets: the command memos in their
// colours, the response memos, the window's dialogs, the pages' controls, the call display and
// the desktop's "open".
class WindowOutput final : public kovrex::SessionOutput
{
public:
    explicit WindowOutput(TFKovrex &window);
    ~WindowOutput() override;

    void setCommandLines(int page, const QList<CommandLine> &lines) override;
    void addCommandLines(int page, const QList<CommandLine> &lines) override;
    ResponseMemo &responseMemo(int page) override;
    void message(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void setEnabled(int page, const QString &control, bool enabled) override;
    void setInputText(int page, const QString &input, const QString &text) override;
    void setLabel(int page, const QString &input, const QString &caption) override;
    void showNote(int page, const QString &note, const QString &text) override;
    void hideNote(int page, const QString &note) override;
    void callStarted(int page, const QString &functionName) override;
    void callFinished(int page) override;
    void answerShown(int page, bool scrollToEnd) override;
    void callEnded(int page) override;
    void fileWritten(const QString &path) override;
    void openDocument(const QString &path) override;

    // The colour of a command-memo line on a memo of `palette` (red and green that read on its
    // base colour); an invalid colour for the memo's own text colour.
    static QColor colour(LineColour colour, const QPalette &palette = QGuiApplication::palette());
    // Adds lines below the last line the memo shows, each in its own colour; an empty last line
    // (an empty memo, or a text that ends with a line break) takes the first of them. What is
    // typed or inserted next keeps the colour of the last line.
    static void addLines(QPlainTextEdit &memo, const QList<CommandLine> &lines);

private:
    template <typename T>
    T *child(int page, const QString &name) const;

    TFKovrex &m_window;
    std::unique_ptr<AnswerViewMemo> m_responseMemo;
};

} // namespace kovrex::ui
