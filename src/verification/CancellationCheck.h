#pragma once

// Private to src/verification.

#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

#include <QByteArray>
#include <QStringList>

namespace kovrex::verification {

// A cancellation's own checks: chCanc is a valid sale key, and, with the cancelled sale (given, or
// found by its key among the saved files of the folders named), the buyer, the total and the first
// dEmi/hEmi (the sale's) agree with that sale.
class CancellationCheck
{
public:
    static VerificationCheck cancelledKey(const ParsedDocument &document);
    static VerificationCheck cancelledSale(const ParsedDocument &document, const QByteArray &sale,
                                           const QStringList &saleFolders);
    // The saved sale whose infCFe Id is `id`, among the .xml files of the folders; empty if none.
    static QByteArray findSale(const QString &id, const QStringList &folders, QString *foundIn);
};

} // namespace kovrex::verification
