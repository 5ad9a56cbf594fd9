#pragma once

#include <QString>

#include <functional>

namespace kovrex::ui {

class ReceiptWindow;

// "Conferir" in the receipt window (BtnConferirExtrato): the checks of the document the window
// shows, in a Conferir dialog of their own; enabled while the window has a document.
class ReceiptVerification
{
public:
    // Adds the button to the window once (a second call does nothing). The program folder holds
    // Schemas/, AC/ and the emulator; the work folder, asked at each check, the Retornos/ of the
    // saved answers.
    static void attach(ReceiptWindow *window, const QString &programFolder, std::function<QString()> workFolder);
};

} // namespace kovrex::ui
