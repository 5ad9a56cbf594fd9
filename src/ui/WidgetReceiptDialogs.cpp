/*
 * Passes the receipt window's requests to Qt's static dialog functions, which block until the
 * operator answers; nothing is kept between calls.
 */
#include "ui/WidgetReceiptDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

QString WidgetReceiptDialogs::openFile(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, title, folder, u"Arquivos XML (*.xml);;Todos os arquivos (*)"_s);
}

// Returns an empty text when the operator cancels, as openFile does.
QString WidgetReceiptDialogs::saveFile(QWidget *parent, const QString &title, const QString &proposed,
                                       const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

void WidgetReceiptDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, u"Extrato do CF-e-SAT"_s, text);
}

} // namespace kovrex::ui
