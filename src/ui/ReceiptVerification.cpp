/*
 * Adds a button to a receipt window from outside, by way of its addButton() and its drawn signal.
 * A click hands the path the window holds at that moment to a new dialog, which does the checking.
 */
#include "ui/ReceiptVerification.h"

#include "ui/ReceiptWindow.h"
#include "ui/VerificationDialog.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

void ReceiptVerification::attach(ReceiptWindow *window, const QString &programFolder,
                                 std::function<QString()> workFolder)
{
    // The button's object name is the mark that the window already has one.
    if (!window || window->findChild<QPushButton *>(u"BtnConferirExtrato"_s))
        return;
    auto *button = new QPushButton(u"Conferir"_s, window);
    button->setObjectName(u"BtnConferirExtrato"_s);
    button->setAccessibleDescription(u"Confere a assinatura, o certificado, a chave, o QR, os valores e o layout do "
                                     u"documento deste extrato"_s);
    button->setToolTip(button->accessibleDescription());
    button->setAutoDefault(false);
    window->addButton(button);
    const auto follow = [window, button] { button->setEnabled(!window->documentPath().isEmpty()); };
    follow();
    // With the button as context, the connection ends when the button goes.
    QObject::connect(window, &ReceiptWindow::drawn, button, follow);
    QObject::connect(button, &QPushButton::clicked, window, [window, programFolder, workFolder] {
        if (window->documentPath().isEmpty())
            return;
        // The dialog frees itself when closed, and show() does not wait for it.
        auto *dialog = new VerificationDialog(programFolder, workFolder ? workFolder() : QString(), window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->check(window->documentPath());
        dialog->QDialog::show();
    });
}

} // namespace kovrex::ui
