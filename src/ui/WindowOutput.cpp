/*
 * Carries out a session's output calls on the widgets of a window. A call names its page by index;
 * the page is looked up in the window, and a control inside it is found by object name and type,
 * so a control that is not there leaves the call without effect. The state kept between calls is
 * one response memo adapter: responseMemo() creates it, answerShown() or callEnded() destroys it,
 * and the reference handed out must not be used after that. A new responseMemo() call also ends
 * the previous reference.
 */
#include "ui/WindowOutput.h"

#include "ui/AnswerView.h"
#include "ui/AnswerViewMemo.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"
#include "ui/WindowLook.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kovrex::ui {

WindowOutput::WindowOutput(TFKovrex &window) : m_window(window) {}

WindowOutput::~WindowOutput() = default;

// findChild searches the whole widget tree below the page. The result is null for an unknown page,
// an unknown name, or a widget of another type than T, so callers test one pointer for all three.
template <typename T>
T *WindowOutput::child(int page, const QString &name) const
{
    const CommandPage *commandPage = m_window.commandPage(page);
    return commandPage ? commandPage->findChild<T *>(name) : nullptr;
}

// --- The command memo ------------------------------------------------------------------------------

QColor WindowOutput::colour(LineColour colour, const QPalette &palette)
{
    // WindowText leaves the switch and yields an invalid QColor, which addLines() takes as "set no
    // foreground"; the text then follows the memo's palette.
    switch (colour) {
    case LineColour::Red: return WindowLook::failureText(palette);
    case LineColour::Green: return WindowLook::successText(palette);
    case LineColour::WindowText: break;
    }
    return {};
}

void WindowOutput::addLines(QPlainTextEdit &memo, const QList<CommandLine> &lines)
{
    // Returning here also leaves the memo's current format as it is; going on would reset it to an
    // uncoloured one.
    if (lines.isEmpty())
        return;
    // The lines are written through a cursor of their own, which has no selection, so text
    // selected in the memo is not replaced. The edit block makes all the lines one undo step.
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (const CommandLine &line : lines) {
        // Each line starts from a fresh format; otherwise an uncoloured line after a red one would
        // stay red.
        format = QTextCharFormat();
        const QColor c = colour(line.colour, memo.palette());
        if (c.isValid())
            format.setForeground(c);
        // A block's length counts its separator, so an empty block has length 1. With "a" as the
        // last line the length is 2 and a new block is begun; an empty memo gives 1 and the line
        // goes into the existing block.
        if (cursor.block().length() > 1)
            cursor.insertBlock(QTextBlockFormat(), format);
        // The reused empty block did not get its format from insertBlock(), and a line without
        // text has no characters to carry one, so the format is set on the block itself.
        cursor.setBlockCharFormat(format);
        cursor.insertText(line.text, format);
    }
    cursor.endEditBlock();
    memo.setCurrentCharFormat(format);
}

void WindowOutput::setCommandLines(int page, const QList<CommandLine> &lines)
{
    const CommandPage *commandPage = m_window.commandPage(page);
    if (!commandPage)
        return;
    QPlainTextEdit *memo = commandPage->memoComando();
    memo->clear();
    // With an empty list addLines() returns at once, so this reset is what keeps the colour of the
    // old text from passing to what is typed next.
    memo->setCurrentCharFormat(QTextCharFormat());
    addLines(*memo, lines);
}

void WindowOutput::addCommandLines(int page, const QList<CommandLine> &lines)
{
    if (const CommandPage *commandPage = m_window.commandPage(page))
        addLines(*commandPage->memoComando(), lines);
}

// --- The response memo -------------------------------------------------------------------------------

ResponseMemo &WindowOutput::responseMemo(int page)
{
    const CommandPage *commandPage = m_window.commandPage(page);
    // The result is a reference and cannot express "no such page", so the page must exist.
    Q_ASSERT(commandPage);
    // One adapter serves all pages: the assignment destroys the previous one, even if it belonged
    // to another page.
    m_responseMemo = std::make_unique<AnswerViewMemo>(*commandPage->memoResposta());
    return *m_responseMemo;
}

// --- Dialogs -----------------------------------------------------------------------------------------

void WindowOutput::message(const QString &text)
{
    m_window.dialogs().message(text);
}

void WindowOutput::warning(const QString &text)
{
    m_window.dialogs().warning(text);
}

void WindowOutput::error(const QString &text)
{
    m_window.dialogs().error(text);
}

// --- Controls ----------------------------------------------------------------------------------------

void WindowOutput::setEnabled(int page, const QString &control, bool enabled)
{
    if (auto *widget = child<QWidget>(page, control))
        widget->setEnabled(enabled);
}

void WindowOutput::setInputText(int page, const QString &input, const QString &text)
{
    // PathEdit is tried before the plain line edit, so that a path field takes its text through
    // setPickedPath().
    if (auto *path = child<PathEdit>(page, input))
        path->setPickedPath(text);
    else if (auto *edit = child<QLineEdit>(page, input))
        edit->setText(text);
}

void WindowOutput::setLabel(int page, const QString &input, const QString &caption)
{
    auto *edit = child<QWidget>(page, input);
    if (!edit)
        return;
    // A label named after the input wins: for an input "Total" that is "LblTotal". Without one,
    // the first label under the edit's parent whose buddy is the edit is used.
    QLabel *label = child<QLabel>(page, QStringLiteral("Lbl") + input);
    if (!label) {
        const QList<QLabel *> labels = edit->parentWidget()->findChildren<QLabel *>();
        for (QLabel *candidate : labels) {
            if (candidate->buddy() == edit) {
                label = candidate;
                break;
            }
        }
    }
    if (!label)
        return;
    // The label shows the caption whole, while the accessible name loses its colons and outer
    // spaces: "Total:" is announced as "Total".
    label->setText(caption);
    // Screen readers know the edit by the label's text.
    edit->setAccessibleName(QString(caption).remove(QLatin1Char(':')).trimmed());
}

void WindowOutput::showNote(int page, const QString &note, const QString &text)
{
    if (auto *label = child<QLabel>(page, note)) {
        label->setText(text);
        label->show();
    }
}

void WindowOutput::hideNote(int page, const QString &note)
{
    if (auto *label = child<QLabel>(page, note))
        label->hide();
}

// --- The call ----------------------------------------------------------------------------------------

void WindowOutput::callStarted(int page, const QString &functionName)
{
    m_window.setCallRunning(page, functionName);
}

void WindowOutput::callFinished(int page)
{
    Q_UNUSED(page);
    // Page -1 with an empty name clears the call display, whichever page the call ran on.
    m_window.setCallRunning(-1, QString());
}

void WindowOutput::answerShown(int page, bool scrollToEnd)
{
    const CommandPage *commandPage = m_window.commandPage(page);
    if (!commandPage)
        return;
    if (scrollToEnd)
        commandPage->memoResposta()->scrollToEnd();
    // From here on the reference given by responseMemo() is dangling; the answer has to be written
    // completely before this call.
    m_responseMemo.reset();
    // The keyboard follows the answer: from the "Comando" sub-page that goes out of view (the
    // "Executar" that started the call) to the response memo, where no key changes anything.
    QWidget *focus = m_window.focusWidget();
    // Must be read before the sub-page changes: hiding the page that holds the focus makes Qt move
    // the focus elsewhere, and the test would then fail.
    const bool focusOnComando = focus && commandPage->subPages()->widget(CommandPage::kComando)->isAncestorOf(focus);
    commandPage->subPages()->setCurrentIndex(CommandPage::kResposta);
    if (focusOnComando)
        commandPage->memoResposta()->setFocus(Qt::OtherFocusReason);
    // Emitted last, so that slots find the response sub-page in front and the focus settled.
    Q_EMIT m_window.answerShown(page);
}

void WindowOutput::callEnded(int page)
{
    Q_UNUSED(page);
    // Covers a call that ends without answerShown(); after answerShown() the pointer is already
    // empty and this does nothing. The adapter goes before closeIfAsked(), which may act on the
    // window that owns the memo.
    m_responseMemo.reset();
    m_window.closeIfAsked();
}

// --- Files -------------------------------------------------------------------------------------------

void WindowOutput::fileWritten(const QString &path)
{
    // The window shows a written file through the messages that name it.
    Q_UNUSED(path);
}

void WindowOutput::openDocument(const QString &path)
{
    // A shell that could not open the file is not left unnoticed.
    if (!m_window.OpenURL(path))
        m_window.dialogs().warning(
            QStringLiteral("Não foi possível abrir o arquivo %1: o sistema não encontrou um programa para abri-lo.")
                .arg(QDir::toNativeSeparators(path)));
}

} // namespace kovrex::ui
