#include "ui/WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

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

void WidgetDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, m_window->windowTitle(), text, QMessageBox::Ok, m_window);
    box.exec();
}

void WidgetDialogs::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, m_window->windowTitle(), text, QMessageBox::Ok, m_window);
    box.exec();
}

QString WidgetDialogs::openFile(const QString &title, const QString &filter)
{
    QFileDialog *dialog = openDialog();
    dialog->setWindowTitle(title);
    dialog->setNameFilter(filter);
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    dialog->setNameFilter(QString());
    return chosen;
}

} // namespace kovrex::ui
