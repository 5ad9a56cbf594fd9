#pragma once

#include "receipt/EmittedDocument.h"
#include "receipt/Receipt.h"
#include "receipt/ReceiptOptions.h"

namespace kovrex::receipt {

// Builds the receipt model of an emitted document, section by section, from the document's own
// texts. Values are taken as the device wrote them; only their print form changes (commas, masks,
// groups). What a section needs and the document lacks is named by its element path.
class ReceiptBuilder
{
public:
    // The public signature text of the software house of the test environment.
    static QString testSignature();

    // The receipt of a sale (CFe).
    static Receipt sale(const EmittedDocument &sale, const ReceiptOptions &options = {});
    // The receipt of a cancellation (CFeCanc) and the sale it cancels; `cancelledSale` may be
    // nullptr (or not the sale of chCanc), and then the cancelled sale's part is drawn from what
    // the cancellation itself holds, with a notice.
    static Receipt cancellation(const EmittedDocument &cancellation, const EmittedDocument *cancelledSale,
                                const ReceiptOptions &options = {});
    // Either one, by the document's kind (a cancellation without its sale).
    static Receipt build(const EmittedDocument &document, const ReceiptOptions &options = {});

    // The five fields of the QR code: key|AAAAMMDDhhmmss|vCFe|CPF or CNPJ|assinaturaQRCODE, each
    // as written in the document (the date and time from `ide`, or from infCFe for a cancellation
    // without them there).
    static QString qrContent(const EmittedDocument &document);
};

} // namespace kovrex::receipt
