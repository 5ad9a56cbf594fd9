/*
 * Finds its controls by object name at each use, so a handler skips the step for a control the
 * window lacks. Edit changes recompute which buttons are enabled; button clicks either generate a
 * cancellation document and report it through the dialogs, or turn an edit's text or the program
 * folder into a path for OpenURL. The page 9 generation also writes the DocumentState it gets from
 * the ResponseController. CheckCFeClick depends on the constructor's textChanged connection:
 * emptying EdtXml_9 is what runs EdtXml_9Change.
 */
#include "ui/DocumentController.h"

#include "documents/BrowserDocuments.h"
#include "documents/CancellationGenerator.h"
#include "documents/DocumentFile.h"
#include "responses/DocumentState.h"
#include "ui/PathEdit.h"
#include "ui/ResponseController.h"
#include "ui/TFKovrex.h"
#include "ui/WindowDialogs.h"
#include "base/AnsiCodec.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

// The controls must already exist in the window, since one created later gets no connection. No
// handler runs here, so the enabled states stay as the window set them until the first edit,
// toggle or click.
DocumentController::DocumentController(TFKovrex &window) : m_window(window)
{
    // The handler pointer is captured by value because the connection outlives this local lambda.
    // The controller is no QObject, so m_context is the receiver that keeps the captured `this`
    // from being called after the controller is gone.
    auto onEdit = [this](const QString &name, void (DocumentController::*handler)()) {
        if (auto *edit = child<QLineEdit>(name))
            QObject::connect(edit, &QLineEdit::textChanged, &m_context, [this, handler] { (this->*handler)(); });
    };
    onEdit(u"EdtCFeTeste"_s, &DocumentController::EdtCFeTesteChange);
    onEdit(u"EdtCFe"_s, &DocumentController::EdtCFeChange);
    onEdit(u"EdtXml_9"_s, &DocumentController::EdtXml_9Change);

    // The label and the edit follow the check state however it changes.
    if (auto *check = child<QCheckBox>(u"CheckCFe"_s))
        QObject::connect(check, &QCheckBox::toggled, &m_context, [this] { CheckCFeClick(); });

    auto onClick = [this](const QString &name, void (DocumentController::*handler)()) {
        if (auto *button = child<QPushButton>(name))
            QObject::connect(button, &QPushButton::clicked, &m_context, [this, handler] { (this->*handler)(); });
    };
    onClick(u"BtnGeraCanc_9"_s, &DocumentController::BtnGeraCanc_9Click);
    onClick(u"BtnGeraXmlCanc_8"_s, &DocumentController::BtnGeraXmlCanc_8Click);
    onClick(u"BtnBrowser"_s, &DocumentController::BtnBrowserClick);
    onClick(u"BtnNaveg_4"_s, &DocumentController::BtnBrowserClick);
    onClick(u"BtnBrowser_8"_s, &DocumentController::BtnBrowser_8Click);
    onClick(u"BtnNaveg_8"_s, &DocumentController::BtnNaveg_8Click);
    onClick(u"BtnBrowser_9"_s, &DocumentController::BtnBrowser_9Click);
    onClick(u"BtnBrowserCanc_9"_s, &DocumentController::BtnBrowserCanc_9Click);
    onClick(u"BtnNaveg_9"_s, &DocumentController::BtnNaveg_9Click);
}

// Searches the window's whole child tree by type and name, and gives null when either does not
// match. T may be a base class: EdtXml_9 is asked for as a QLineEdit for its text and as a
// PathEdit to reset its length limit.
template <typename T> T *DocumentController::child(const QString &name) const
{
    return m_window.findChild<T *>(name);
}

// A missing edit reads as an empty string, so callers cannot tell it from an empty one.
QString DocumentController::editText(const QString &name) const
{
    const auto *edit = child<QLineEdit>(name);
    return edit ? edit->text() : QString();
}

void DocumentController::setEnabled(const QString &button, bool enabled) const
{
    if (auto *b = child<QPushButton>(button))
        b->setEnabled(enabled);
}

// An empty optional means there is no file to open, and the click then ends silently.
void DocumentController::openIfFound(const std::optional<QString> &path) const
{
    if (path)
        m_window.OpenURL(*path);
}

// Tries the name first ("LblEdtXml_9" for "EdtXml_9"), then whichever label has the edit as its
// buddy. Null when neither exists, so callers must check.
QLabel *DocumentController::labelOf(const QString &editName) const
{
    if (auto *label = child<QLabel>(u"Lbl"_s + editName))
        return label;
    const auto *edit = child<QLineEdit>(editName);
    const QList<QLabel *> labels = m_window.findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (edit && label->buddy() == edit)
            return label;
    }
    return nullptr;
}

// --- Page 9: the cancellation document generated from an emitted sale ------------------------------

void DocumentController::BtnGeraCanc_9Click()
{
    ResponseController *responses = m_window.responses();
    // Generation replaces the document text and key in the shared state, so it must not happen
    // while a call is running.
    if (!responses || m_window.isCallRunning())
        return;
    DocumentState &state = responses->documentState();
    state.cancellationKey.clear();

    const CancellationGenerator::Generation generation =
        CancellationGenerator::fromSale(m_window.programDir(), editText(u"EdtXml_9"_s));
    // Stored before the error check: after a failed generation the state still holds this
    // generation's key and text, not those of the one before.
    state.cancellationKey = generation.values.saleKey;
    state.documentText = generation.document;
    // Disabled before the outcome is known, so that the error return below leaves it disabled even
    // if an earlier generation had enabled it.
    setEnabled(u"BtnBrowserCanc_9"_s, false);
    if (generation.error) {
        m_window.dialogs().error(CancellationGenerator::failedMessage(generation));
        return;
    }
    m_window.dialogs().message(CancellationGenerator::generatedMessage(generation.fileName));
    setEnabled(u"BtnBrowserCanc_9"_s, true);
    if (auto *key = child<QLabel>(u"LblchCanc"_s)) {
        // Without a key the label is hidden, otherwise it would go on showing the key of an
        // earlier sale.
        if (state.cancellationKey.isEmpty()) {
            key->hide();
        } else {
            // The state keeps the key undecoded; only the label gets the decoded text.
            key->setText(AnsiCodec::decode(state.cancellationKey));
            key->show();
        }
    }
}

// --- Page 8: the cancellation document of a saved sale answer --------------------------------------

void DocumentController::BtnGeraXmlCanc_8Click()
{
    // The same guard as on page 9, although the generation here stays local and leaves the shared
    // state alone.
    if (m_window.isCallRunning())
        return;
    const CancellationGenerator::Generation generation =
        CancellationGenerator::fromSavedSale(m_window.programDir(), editText(u"EdtCFe"_s));
    if (generation.error) {
        m_window.dialogs().error(CancellationGenerator::failedMessage(generation));
        return;
    }
    m_window.dialogs().message(CancellationGenerator::toCancelMessage(generation.fileName));
}

// --- The file edits -------------------------------------------------------------------------------

void DocumentController::CheckCFeClick()
{
    const auto *check = child<QCheckBox>(u"CheckCFe"_s);
    if (!check)
        return;
    if (QLabel *label = labelOf(u"EdtXml_9"_s)) {
        label->setText(check->isChecked() ? u"CFe Emitido:"_s : u"XML de Cancelam.:"_s);
        // Screen readers get the caption without its colon: "CFe Emitido:" becomes "CFe Emitido".
        // text() returns a copy, so the visible label keeps the colon.
        if (QWidget *buddy = label->buddy())
            buddy->setAccessibleName(label->text().remove(QLatin1Char(':')).trimmed());
    }
    if (auto *edit = child<PathEdit>(u"EdtXml_9"_s)) {
        // An edit that is empty already gives no change: its rule is applied all the same.
        const bool wasEmpty = edit->text().isEmpty();
        // setPickedPath also takes the length limit back to the typing limit. With a limit of 32
        // and a picked path of 80 characters the maximum was 80; the empty path makes it max(32,
        // 0) = 32. A plain clear() would leave it at 80, as PathEdit lowers it by itself only on
        // typed edits.
        edit->setPickedPath(QString());
        // A filled edit has already run the rule through textChanged. An empty one must run it
        // here because the rule also depends on the check state, which has just changed.
        if (wasEmpty)
            EdtXml_9Change();
    }
    if (auto *key = child<QLabel>(u"LblchCanc"_s))
        key->hide();
}

void DocumentController::EdtXml_9Change()
{
    const auto *check = child<QCheckBox>(u"CheckCFe"_s);
    // A missing check box counts as not ticked.
    const CancellationGenerator::EditButtons buttons = CancellationGenerator::xmlEditChanged(
        m_window.programDir(), editText(u"EdtXml_9"_s), check && check->isChecked());
    setEnabled(u"BtnValida_9"_s, buttons.validateAndBrowse);
    setEnabled(u"BtnBrowser_9"_s, buttons.validateAndBrowse);
    setEnabled(u"BtnGeraCanc_9"_s, buttons.generate);
    setEnabled(u"BtnBrowserCanc_9"_s, buttons.browseGenerated);
    // This only ever hides the key; showing it again is left to BtnGeraCanc_9Click.
    if (buttons.hideKey) {
        if (auto *key = child<QLabel>(u"LblchCanc"_s))
            key->hide();
    }
}

void DocumentController::EdtCFeTesteChange()
{
    // The test is made when the text changes, so a file created or deleted afterwards does not
    // move the buttons until the next change.
    const bool found = DocumentFile::exists(editText(u"EdtCFeTeste"_s));
    setEnabled(u"BtnValidar"_s, found);
    setEnabled(u"BtnBrowser"_s, found);
}

void DocumentController::EdtCFeChange()
{
    const bool found = DocumentFile::exists(editText(u"EdtCFe"_s));
    setEnabled(u"BtnValida_8"_s, found);
    setEnabled(u"BtnBrowser_8"_s, found);
}

// --- "Abrir no Browser" ---------------------------------------------------------------------------

void DocumentController::BtnBrowserClick()
{
    openIfFound(BrowserDocuments::endToEndAnswer(m_window.programDir()));
}

void DocumentController::BtnBrowser_8Click()
{
    // The edit's text is passed on without the program folder, unlike in BtnNaveg_8Click, which
    // needs the folder to find the saved answer.
    openIfFound(BrowserDocuments::chosenFile(editText(u"EdtCFe"_s)));
}

void DocumentController::BtnNaveg_8Click()
{
    openIfFound(BrowserDocuments::savedSale(m_window.programDir(), editText(u"EdtCFe"_s)));
}

void DocumentController::BtnBrowser_9Click()
{
    openIfFound(BrowserDocuments::chosenFile(editText(u"EdtXml_9"_s)));
}

void DocumentController::BtnBrowserCanc_9Click()
{
    // The path is worked out again from the edit's current text, not remembered from the
    // generation, so both must start from the same text to meet at the same file.
    openIfFound(BrowserDocuments::generatedCancellation(m_window.programDir(), editText(u"EdtXml_9"_s)));
}

void DocumentController::BtnNaveg_9Click()
{
    openIfFound(BrowserDocuments::savedCancellation(m_window.programDir(), editText(u"EdtXml_9"_s)));
}

} // namespace kovrex::ui
