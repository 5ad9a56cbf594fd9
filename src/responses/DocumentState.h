#pragma once

#include <QByteArray>

namespace kovrex {

// The two 8-bit texts that the document commands send, shared by the end-to-end test, sale and
// cancellation pages for the whole run of the program (both empty at start).
//
// documentText: the bytes that the next TesteFimAFim (dadosVenda), EnviarDadosVenda (dadosVenda)
//   or CancelarUltimaVenda (dadosCancelamento) call sends, unchanged and untrimmed. Written by the
//   "Mostrar" of pages 4, 8 and 9, by opening page 4 (the sample sale) and by "Gerar CFeCanc.".
// cancellationKey: the chave of CancelarUltimaVenda, the access key of the sale to cancel. Written
//   by page 9's "Mostrar" (the chCanc of a chosen cancellation document) and by "Gerar CFeCanc."
//   (the Id of the emitted sale); page 9's "Mostrar" never clears it.
struct DocumentState
{
    QByteArray documentText;
    QByteArray cancellationKey;
};

} // namespace kovrex
