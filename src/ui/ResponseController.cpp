/*
 * Feeds a page's document into a command and turns the answer back into memo text and button
 * states. Before the command, completeDocumentInputs() has a loader fill the shared m_documents
 * and copies the result into the page's inputs. After the answer, interpret() works from the raw
 * response held in the window's state, while the response memo must already show that text. Pages
 * are looked up by number on each call, so no page pointer is kept between calls.
 */
#include "ui/ResponseController.h"

#include "documents/SampleSale.h"
#include "responses/AnswerInterpreter.h"
#include "responses/DocumentTextLoader.h"
#include "ui/CommandPage.h"
#include "ui/PlainTextResponseMemo.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// The result buttons on the "Resposta" sub-pages, enabled by a saved answer.
QStringList resultButtons(int page)
{
    // Pages 5, 7 and 16 are interpreted as well but fall to the empty list, so setResultButtons()
    // changes nothing on them.
    switch (page) {
    case 4:
        return {u"BtnNaveg_4"_s};
    case 8:
        return {u"BtnNaveg_8"_s, u"BtnGeraXmlCanc_8"_s};
    case 9:
        return {u"BtnNaveg_9"_s};
    default:
        return {};
    }
}

bool isInterpreted(int page)
{
    return page == 4 || page == 5 || page == 7 || page == 8 || page == 9 || page == 16;
}

} // namespace

ResponseController::ResponseController(TFKovrex &window) : m_window(window) {}

void ResponseController::buildSampleSale()
{
    // Only the text is replaced; a cancellation key set earlier stays in the state.
    m_documents.documentText = SampleSale::build();
}

bool ResponseController::completeDocumentInputs(int page, PageInputs &inputs)
{
    if (page != 4 && page != 8 && page != 9)
        return true;
    const QString fileEdit = inputs.text(page == 4 ? u"EdtCFeTeste"_s : page == 8 ? u"EdtCFe"_s : u"EdtXml_9"_s);
    DocumentTextLoader loader(m_documents, m_window.dialogs(), m_window.programDir());
    DocumentTextLoader::Outcome outcome = DocumentTextLoader::Outcome::Continue;
    switch (page) {
    case 4:
        outcome = loader.loadEndToEndTest(fileEdit);
        break;
    case 8:
        outcome = loader.loadSale(fileEdit);
        break;
    default:
        outcome = loader.loadCancellation(fileEdit, inputs.isChecked(u"CheckCFe"_s));
        break;
    }
    // Returning here skips the copies below, so the caller's `inputs` keep the document text and
    // key they came with.
    if (outcome == DocumentTextLoader::Outcome::Stop) {
        showNotGenerated(page);
        return false;
    }
    inputs.documentText = m_documents.documentText;
    // Copied on pages 4 and 8 too, with whatever key the state holds at that point.
    inputs.cancellationKey = m_documents.cancellationKey;
    return true;
}

void ResponseController::showNotGenerated(int page)
{
    CommandPage *commandPage = m_window.commandPage(page);
    if (!commandPage)
        return;
    QPlainTextEdit *memo = commandPage->memoComando();
    memo->clear();
    // The memo's text colour turns red, as for the findings of "Analisar"; the next "Mostrar"
    // sets it back.
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    // Must come after the clear and before the insertion: the format applies to text inserted from
    // here on, not to text already there.
    memo->setCurrentCharFormat(red);
    memo->insertPlainText(DocumentTextLoader::notGeneratedMessage());
}

void ResponseController::interpret(int page)
{
    CommandPage *commandPage = m_window.commandPage(page);
    if (!commandPage || !isInterpreted(page))
        return;
    // Stays empty for every page but 8 and 9, page 4 included.
    QString fileEdit;
    if (page == 8)
        fileEdit = editText(page, u"EdtCFe"_s);
    else if (page == 9)
        fileEdit = editText(page, u"EdtXml_9"_s);

    // The window has shown the response text (through PlainTextResponseMemo) before this step.
    PlainTextResponseMemo memo(*commandPage->memoResposta(), PlainTextResponseMemo::Start::ResponseTextShown);
    AnswerInterpreter interpreter(memo, m_window.dialogs(), m_window.programDir());
    const InterpretationResult result = interpreter.interpret(page, m_window.state().rawResponse(), fileEdit);
    // Works both ways: a false result also disables buttons that an earlier answer had enabled.
    setResultButtons(page, result.resultButtonsEnabled);
    if (result.scrollToEnd)
        memo.scrollToEnd();
}

void ResponseController::setResultButtons(int page, bool enabled)
{
    // The page must exist; interpret() has checked that before calling.
    const CommandPage *commandPage = m_window.commandPage(page);
    for (const QString &name : resultButtons(page)) {
        if (auto *button = commandPage->findChild<QPushButton *>(name))
            button->setEnabled(enabled);
    }
}

QString ResponseController::editText(int page, const QString &objectName) const
{
    const CommandPage *commandPage = m_window.commandPage(page);
    // A missing page or edit gives an empty string, which the caller cannot tell from an empty
    // field.
    const auto *edit = commandPage ? commandPage->findChild<QLineEdit *>(objectName) : nullptr;
    return edit ? edit->text() : QString();
}

} // namespace kovrex::ui
