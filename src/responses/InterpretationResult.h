#pragma once

#include <QString>

namespace kovrex {

// What the workbench session applies after an answer was interpreted (the memo and the message
// boxes were already filled and shown through ResponseMemo and Dialogs). Whatever it holds, the
// page's "Resposta" sub-page (index 1) then comes forward.
struct InterpretationResult
{
    // Piece 1 was the page's success code, so its detail was (at least partly) shown.
    bool codeMatched = false;
    // Pages 4, 8, 9: the response document was saved and its confirmation shown, so the page's
    // result buttons are to be enabled (BtnNaveg_4; BtnNaveg_8 and BtnGeraXmlCanc_8; BtnNaveg_9).
    // The session disabled them before the call; false leaves them disabled.
    bool resultButtonsEnabled = false;
    // Page 7: scroll MemoResposta_7 so that its end is in view.
    bool scrollToEnd = false;
    // The path of the saved response document, when one was written.
    QString savedFile;
    // The device answered with success but its document could not be saved (a warning was shown).
    bool saveFailed = false;
};

} // namespace kovrex
