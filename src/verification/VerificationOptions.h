#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovrex::verification {

// What a verification may use beside the document itself. Nothing is ever fetched.
struct VerificationOptions
{
    // Trusted certification authorities, each PEM text (one or more certificates) or DER.
    QList<QByteArray> authorities;
    // Authorities trusted only for a document whose certificate names the bundled emulator's test
    // authority as its issuer (the window adds the emulator's ac-sat.pem this way).
    QList<QByteArray> emulatorAuthorities;
    // The folder whose Schemas/ holds the layout's schemas (the program folder); empty: the layout
    // is not checked.
    QString programFolder;
    // For a cancellation: the emitted sale it cancels, when the caller has it.
    QByteArray sale;
    // For a cancellation without `sale`: folders searched for the saved sale whose key is chCanc.
    QStringList saleFolders;
};

} // namespace kovrex::verification
