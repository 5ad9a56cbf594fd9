#pragma once

// Private to src/verification.

#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

#include <QString>

namespace kovrex::verification {

// The access key: "CFe" + 44 digits, the modulo-11 check digit, and each of its parts against the
// document (cUF, year and month of dEmi, emit/CNPJ, model 59, nserieSAT, nCFe, cNF, cDV).
class AccessKeyCheck
{
public:
    static VerificationCheck run(const ParsedDocument &document);
    // Whether `id` is "CFe" + 44 digits whose last is the check digit of the others.
    static bool isValidId(const QString &id);
    // The modulo-11 check digit of 43 digits: weights 2 to 9 from the right; 10 and 11 give 0.
    static int checkDigit(QStringView digits43);
    // The key's nserieSAT (digits 23 to 31), or empty when `id` is not "CFe" + 44 digits.
    static QString serialOf(const QString &id);
};

} // namespace kovrex::verification
