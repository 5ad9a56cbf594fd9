#pragma once

#include "receipt/ReceiptOptions.h"
#include "receipt/ReceiptSection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovrex::receipt {

// The receipt ("extrato do CF-e-SAT") of an emitted sale or cancellation: its sections in print
// order, and what could not be drawn. Every renderer draws this one model.
struct Receipt
{
    enum class Kind { Sale, Cancellation };

    Kind kind = Kind::Sale;
    ReceiptOptions options;
    QList<ReceiptSection> sections;
    // The element paths of the fields the document lacks ("ide/nserieSAT", "ide/assinaturaQRCODE").
    QStringList missingFields;
    // Further notes for the person (Portuguese): no QR code and why, the cancelled sale not found.
    QStringList notices;
    // The access key (44 digits) of the document drawn; for a cancellation, the cancellation's own.
    QString key;
    // The key of the cancelled sale (a cancellation only).
    QString saleKey;
    // The QR code contents, in print order (a cancellation: the sale's, then its own).
    QStringList qrContents;
    // The test condition (tpAmb 2 or the public test signature).
    bool test = false;

    bool has(ReceiptSection::Id id) const
    {
        for (const ReceiptSection &section : sections) {
            if (section.id == id)
                return true;
        }
        return false;
    }
    const ReceiptSection *section(ReceiptSection::Id id) const
    {
        for (const ReceiptSection &section : sections) {
            if (section.id == id)
                return &section;
        }
        return nullptr;
    }
    // Whether the receipt was drawn with everything it needs.
    bool complete() const { return missingFields.isEmpty() && notices.isEmpty(); }
};

} // namespace kovrex::receipt
