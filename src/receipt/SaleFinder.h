#pragma once

#include "receipt/EmittedDocument.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kovrex::receipt {

// Finds the emitted sale of an access key among the saved answers (the XML files of `Retornos`):
// a file is opened only when its bytes hold the key, and taken only when it is a sale whose
// infCFe@Id is "CFe" + that key.
class SaleFinder
{
public:
    // The first folder holding it wins; folders that do not exist are passed over.
    static std::optional<EmittedDocument> find(const QString &key, const QStringList &folders);
    // The folders searched for the sale of a cancellation read from `cancellationPath`: its own
    // folder, then `Retornos` beside the program (`programDir`, when given).
    static QStringList foldersFor(const QString &cancellationPath, const QString &programDir);
};

} // namespace kovrex::receipt
