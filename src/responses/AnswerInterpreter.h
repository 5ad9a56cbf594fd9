#pragma once

#include "responses/InterpretationResult.h"

#include <QByteArray>
#include <QString>

namespace kovrex {

class Dialogs;
class ResponseMemo;

// Takes apart the answers of the six commands whose answer is interpreted, after the call:
// TesteFimAFim (page 4), ConsultarStatusOperacional (5), ExtrairLogs (7), EnviarDadosVenda (8),
// CancelarUltimaVenda (9) and ConsultarUltimaSessaoFiscal (16).
//
// Each operation does the steps that follow the call:
//   - clears the response memo and shows the response text (the answer decoded from UTF-8, invalid
//     sequences as U+FFFD; a null answer is an empty QByteArray and shows one empty line);
//   - if piece 1 of the answer is the page's success code, adds the page's display blocks,
//     shows its message boxes (in order, each after what came before it is on screen) and, on
//     pages 4, 8 and 9, saves the decoded document in Retornos below the program folder;
//   - ends quietly at the first failure (a missing field or piece, a status value that is not
//     a number, a folder or file that cannot be written), keeping what it already showed.
// The result says which buttons to enable and whether to scroll; the "Resposta" sub-page then comes
// forward in every case.
//
// The memo gets whole batches (ResponseMemo::appendLines), never single lines; the answer's
// bytes are not copied (a 64 MB answer costs its response text and its decoded document).
class AnswerInterpreter
{
public:
    AnswerInterpreter(ResponseMemo &memo, Dialogs &dialogs, QString programFolder);

    // Page 4, "09000": message box with piece 2; block "CFe de retorno" with the document
    // decoded from fields 5 .. count-4 joined; saved as Retornos/Resp_CFeFimAFim.xml; message
    // "CFe de retorno salvo na pasta Retornos com nome: Resp_CFeFimAFim.xml"; BtnNaveg_4.
    InterpretationResult endToEndTest(const QByteArray &answer);
    // Page 5, "10000": the status report.
    InterpretationResult operationalStatus(const QByteArray &answer);
    // Page 7, "15000": the log decoded from fields 5 .. last joined; scrollToEnd.
    InterpretationResult logs(const QByteArray &answer);
    // Page 8, "06000": the sale blocks; saved as Retornos/Resp_ + file name of edtCFe; message
    // "CFe de retorno salvo na pasta Retornos com nome: Resp_" + file name; BtnNaveg_8 and
    // BtnGeraXmlCanc_8.
    InterpretationResult sale(const QByteArray &answer, const QString &edtCFe);
    // Page 9, "07000": message box with piece 3, then the cancellation blocks; saved as
    // Retornos/RespCanc_ + file name of edtXml9; message "CFeCanc de retorno salvo na pasta
    // Retornos com nome: RespCanc_" + file name; BtnNaveg_9.
    InterpretationResult cancellation(const QByteArray &answer, const QString &edtXml9);
    // Page 16: "06000" the sale blocks, else "07000" the cancellation blocks; nothing saved,
    // no message box, no buttons.
    InterpretationResult lastFiscalSession(const QByteArray &answer);

    // Dispatch by the page's answer kind in the page catalogue; fileEditText is the page's file
    // edit (EdtCFe, EdtXml_9). A page whose answer is only shown gets the response text.
    InterpretationResult interpret(int page, const QByteArray &answer, const QString &fileEditText = QString());

private:
    ResponseMemo &m_memo;
    Dialogs &m_dialogs;
    QString m_programFolder;
};

} // namespace kovrex
