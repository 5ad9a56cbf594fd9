/*
 * Shows the window's messages, questions and file choice as modal boxes that return once the
 * operator has answered. The three message kinds share showBox and differ by icon; openFile works
 * on the one file dialog that openDialog makes and keeps.
 */
#include "ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

WidgetDialogs::WidgetDialogs(QWidget *window) : m_window(window) {}

QFileDialog *WidgetDialogs::openDialog()
{
    if (!m_openDialog) {
        m_openDialog = new QFileDialog(m_window);
        m_openDialog->setObjectName(u"OpenDialog1"_s);
        m_openDialog->setWindowTitle(u"Selecione o XML"_s);
        m_openDialog->setFileMode(QFileDialog::ExistingFile);
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    return m_openDialog;
}

namespace {

// A message box; once it is closed the focus goes back to the control that had it (the one
// that opened the box), not to whatever the window would pick.
void showBox(QMessageBox::Icon icon, QWidget *window, const QString &text)
{
    // A QPointer turns null if the control is destroyed while the box runs its event loop.
    const QPointer<QWidget> opener = QApplication::focusWidget();
    QMessageBox box(icon, window->windowTitle(), text, QMessageBox::Ok, window);
    box.exec();
    if (opener && opener->isEnabled() && opener->isVisible())
        opener->setFocus(Qt::OtherFocusReason);
}

} // namespace

void WidgetDialogs::message(const QString &text)
{
    showBox(QMessageBox::Information, m_window, text);
}

void WidgetDialogs::warning(const QString &text)
{
    showBox(QMessageBox::Warning, m_window, text);
}

void WidgetDialogs::error(const QString &text)
{
    showBox(QMessageBox::Critical, m_window, text);
}

bool WidgetDialogs::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, m_window->windowTitle(), text, QMessageBox::NoButton, m_window);
    QPushButton *yes = box.addButton(u"Sim"_s, QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(u"Não"_s, QMessageBox::NoRole));
    box.exec();
    // Closing the box without a click on "Sim" counts as no, since only that button compares
    // equal.
    return box.clickedButton() == yes;
}

QString WidgetDialogs::openFile(const QString &title, const QString &filter)
{
    QFileDialog *dialog = openDialog();
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    // Without a set folder the dialog's own current folder is left alone.
    if (!openFolder().isEmpty())
        dialog->setDirectory(openFolder());
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    // The dialog is reused, so this call's filter is taken off for whoever uses openDialog() next.
    dialog->setNameFilter(QString());
    return chosen;
}

} // namespace kovrex::ui
