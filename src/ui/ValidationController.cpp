/*
 * Runs a schema check when a validate button is clicked and writes the outcome into the page's
 * memo. Each handler passes its page number and the name of its file edit to press, which collects
 * the inputs from the window, hands them to SchemaValidationPress and gives the outcome to apply.
 * Widgets are looked up by object name when they are needed, so only the window reference and the
 * connection context are kept.
 */
#include "ui/ValidationController.h"

#include "ui/CommandPage.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

ValidationController::ValidationController(TFKovrex &window) : m_window(window)
{
    const auto connectButton = [this](const QString &name, void (ValidationController::*handler)()) {
        // A button the window does not have is skipped, so the buttons must exist, under these
        // names, before the controller is built.
        if (auto *button = child<QPushButton>(name))
            QObject::connect(button, &QPushButton::clicked, &m_context, [this, handler] { (this->*handler)(); });
    };
    connectButton(u"BtnValidar"_s, &ValidationController::BtnValidarClick);
    connectButton(u"BtnValida_8"_s, &ValidationController::BtnValida_8Click);
    connectButton(u"BtnValida_9"_s, &ValidationController::BtnValida_9Click);
}

template <typename T> T *ValidationController::child(const QString &name) const
{
    return m_window.findChild<T *>(name);
}

void ValidationController::BtnValidarClick()
{
    press(4, u"EdtCFeTeste"_s);
}

void ValidationController::BtnValida_8Click()
{
    press(8, u"EdtCFe"_s);
}

void ValidationController::BtnValida_9Click()
{
    press(9, u"EdtXml_9"_s);
}

void ValidationController::press(int page, const QString &editName)
{
    CommandPage *commandPage = m_window.commandPage(page);
    // A number without a command page ends the press before anything is read or shown.
    if (!commandPage)
        return;
    SchemaValidationPress::Inputs inputs;
    inputs.page = page;
    if (const auto *edit = child<QLineEdit>(editName))
        inputs.fileEdit = edit->text();
    inputs.layoutIndex = m_window.layoutIndex();
    if (page == 9) {
        // Without the check box the flag is false, the same as unchecked.
        const auto *check = child<QCheckBox>(u"CheckCFe"_s);
        inputs.checkCFe = check && check->isChecked();
    }
    inputs.programFolder = m_window.programDir();

    const SchemaValidationPress::Outcome outcome = SchemaValidationPress::press(inputs);
    apply(*commandPage->memoComando(), outcome);
    // The box comes after apply, so the memo already holds its lines while the operator reads the
    // error.
    if (!outcome.errorReport.isEmpty())
        m_window.dialogs().error(outcome.errorReport);
}

QColor ValidationController::colour(SchemaValidationPress::Colour colour)
{
    switch (colour) {
    case SchemaValidationPress::Colour::Red:
        return QColor(Qt::red);
    case SchemaValidationPress::Colour::Green:
        // The window's green (clGreen).
        return QColor(0x00, 0x80, 0x00);
    case SchemaValidationPress::Colour::WindowText:
        break;
    }
    return {};
}

void ValidationController::apply(QPlainTextEdit &memo, const SchemaValidationPress::Outcome &outcome)
{
    if (outcome.clearMemo)
        memo.clear();
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (const SchemaValidationPress::Line &line : outcome.lines) {
        // Starts afresh for each line, so a red line does not pass its colour on to a window-text
        // line after it.
        format = QTextCharFormat();
        const QColor c = colour(line.colour);
        if (c.isValid())
            format.setForeground(c);
        // A new line below the last one; an empty last line (an empty memo, or a text that ends
        // with a line break) takes the text itself.
        if (cursor.block().length() > 1)
            cursor.insertBlock(QTextBlockFormat(), format);
        // An empty block has length 1, its separator alone, and gets no insertBlock above; this
        // gives the reused block the line's format too.
        cursor.setBlockCharFormat(format);
        cursor.insertText(line.text, format);
    }
    cursor.endEditBlock();
    // What is added next to the memo keeps the colour the memo was left in.
    if (!outcome.lines.isEmpty())
        memo.setCurrentCharFormat(format);
}

} // namespace kovrex::ui
