/*
 * Puts an extra button into the strip of three command pages and ties it to the page's own result
 * button. An event filter watches the enabled state of that button; when it changes, follow()
 * looks up the saved document and keeps its path, and a click shows that path in a receipt window.
 * Later edits to the page's fields therefore do not change which document opens.
 */
#include "ui/ReceiptButton.h"

#include "documents/BrowserDocuments.h"
#include "ui/CommandPage.h"
#include "ui/ReceiptWindow.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

ReceiptButton *ReceiptButton::attach(CommandPage *page, WorkFolder workFolder, ReceiptDialogs *dialogs)
{
    const int n = page->index();
    if (n != 4 && n != 8 && n != 9)
        return nullptr;
    auto *resultButton = page->findChild<QPushButton *>(u"BtnNaveg_%1"_s.arg(n));
    if (!resultButton)
        return nullptr;
    auto *button = new QPushButton(u"Extrato"_s);
    button->setObjectName(u"BtnExtrato_%1"_s.arg(n));
    button->setAccessibleDescription(u"Abre o extrato do CF-e-SAT do documento emitido"_s);
    button->setToolTip(button->accessibleDescription());
    button->setEnabled(false);
    // Until the strip accepts it the button has no parent, so a refused one has to be deleted
    // here.
    if (!page->addStripButton(button)) {
        delete button;
        return nullptr;
    }
    // The new object is a child of the page and goes with it; the caller need not keep the
    // pointer.
    return new ReceiptButton(page, resultButton, button, std::move(workFolder), dialogs);
}

ReceiptButton::ReceiptButton(CommandPage *page, QPushButton *resultButton, QPushButton *button, WorkFolder workFolder,
                             ReceiptDialogs *dialogs)
    : QObject(page), m_page(page), m_resultButton(resultButton), m_button(button), m_workFolder(std::move(workFolder)),
      m_dialogs(dialogs)
{
    resultButton->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, &ReceiptButton::open);
    // The result button may be enabled already, and no event would report that.
    follow();
}

bool ReceiptButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_resultButton && event->type() == QEvent::EnabledChange)
        follow();
    // The event is only observed: the base class returns false, so the result button still handles
    // it.
    return QObject::eventFilter(watched, event);
}

void ReceiptButton::follow()
{
    // The result buttons are enabled only after the answer's document was saved.
    const bool enabled = m_resultButton->isEnabled();
    m_document = enabled ? savedDocument() : QString();
    m_button->setEnabled(enabled && !m_document.isEmpty());
}

QString ReceiptButton::savedDocument() const
{
    const auto editText = [this](const QString &name) {
        auto *edit = m_page->findChild<QLineEdit *>(name);
        return edit ? edit->text() : QString();
    };
    const QString folder = m_workFolder();
    std::optional<QString> path;
    switch (m_page->index()) {
    case 4: path = BrowserDocuments::endToEndAnswer(folder); break;
    case 8: path = BrowserDocuments::savedSale(folder, editText(u"EdtCFe"_s)); break;
    case 9: path = BrowserDocuments::savedCancellation(folder, editText(u"EdtXml_9"_s)); break;
    default: break;
    }
    return path.value_or(QString());
}

void ReceiptButton::open()
{
    if (m_document.isEmpty())
        return;
    // One receipt window per page, kept when closed: closing it never waits for a printer.
    if (!m_window)
        m_window = new ReceiptWindow(m_workFolder(), m_dialogs, m_page->window());
    // The window may date from an earlier click, and the work folder can have changed since.
    m_window->setProgramFolder(m_workFolder());
    m_window->openDocument(m_document);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace kovrex::ui
