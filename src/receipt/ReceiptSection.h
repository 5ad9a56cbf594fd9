#pragma once

#include "receipt/ReceiptElement.h"

#include <QList>

namespace kovrex::receipt {

// A section of the receipt, in the order it prints.
struct ReceiptSection
{
    enum class Id {
        Emitter,       // trade name, legal name, address, CNPJ, IE, IM
        Title,         // "Extrato No." and "CUPOM FISCAL ELETRÔNICO - SAT" (and "CANCELAMENTO")
        TestBlock,     // "= T E S T E =" and the lines of '>'
        Buyer,         // "CPF/CNPJ do Consumidor:" or "CONSUMIDOR NÃO IDENTIFICADO"
        Items,         // the legend and the items with their adjustments (full receipt only)
        Totals,        // gross total, discounts and surcharges, "TOTAL R$"
        Payments,      // the means of payment and the change
        FiscoNotes,    // "Observações do Fisco"
        Delivery,      // "DADOS PARA ENTREGA"
        TaxpayerNotes, // "OBSERVAÇÕES DO CONTRIBUINTE" and the Lei 12.741 line
        Footer,        // SAT number, date, key, Code 128, QR code, the consumer's app line
        CancelledSale, // a cancellation's "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"
        Cancellation   // a cancellation's "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"
    };

    Id id;
    QList<ReceiptElement> elements;
};

} // namespace kovrex::receipt
