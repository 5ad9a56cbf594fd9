#pragma once

#include "verification/VerificationCheck.h"

#include <QString>

namespace kovrex::verification {

// The verification of one file: either a refusal (the file is no emitted sale or cancellation the
// checks can read), or the list of checks in a fixed order.
struct VerificationResult
{
    enum class Document { None, Sale, Cancellation };

    Document document = Document::None;
    // Not empty when the file was refused as a whole (not XML, a DOCTYPE, another root, too big…):
    // the reason, and checks is empty.
    QString refusal;
    VerificationChecks checks;
    // The access key of the document ("CFe" + 44 digits as written), when it has one.
    QString id;
    // The document's certificate was issued by the bundled emulator's test authority (by name).
    bool emulatorCertificate = false;

    bool refused() const { return !refusal.isEmpty(); }
    bool anyFailed() const;
    // The checks with FALHA first, then NÃO VERIFICADO, then OK, each group in its order.
    VerificationChecks failuresFirst() const;
    // The verdict of the first check of that kind; NotVerified when there is none.
    Verdict verdictOf(CheckKind kind) const;
};

} // namespace kovrex::verification
