#include "ui/WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

WidgetDialogs::WidgetDialogs(QWidget *window) : m_window(window), m_openDialog(new QFileDialog(window))
{
    m_openDialog->setObjectName(u"OpenDialog1"_s);
    m_openDialog->setWindowTitle(u"Selecione o XML"_s);
    m_openDialog->setFileMode(QFileDialog::ExistingFile);
    m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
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
    m_openDialog->setWindowTitle(title);
    m_openDialog->setNameFilter(filter);
    QString chosen;
    if (m_openDialog->exec() == QDialog::Accepted && !m_openDialog->selectedFiles().isEmpty())
        chosen = m_openDialog->selectedFiles().constFirst();
    m_openDialog->setNameFilter(QString());
    return chosen;
}

} // namespace kovrex::ui
