#pragma once

#include <QString>

namespace kovrex {

// What a document is checked as: a sale (root CFe) or a cancellation (root CFeCanc).
enum class SchemaKind { Sale, Cancellation };

// The four schema files of the documents the point-of-sale application sends to the device, one
// per kind and layout, in the Schemas folder of the program folder.
//
// They are taken from the program folder, never from the current directory, so that a document
// is judged by the same schema wherever the program was started from, and a Schemas folder that
// happens to lie in the current directory is never used.
class SchemaFiles
{
public:
    // Layout index 1 is "0.08"; any other (0, or -1 for no choice) is "0.07".
    static bool isLayout08(int layoutIndex) { return layoutIndex == 1; }
    static QString layoutName(int layoutIndex);
    // "CFeRecebido_8.xsd", "CFeRecebido_7.xsd", "CancRecebido_8.xsd" or "CancRecebido_7.xsd".
    static QString fileName(SchemaKind kind, int layoutIndex);
    // programFolder + "Schemas/" + fileName (programFolder with or without a trailing separator).
    static QString path(const QString &programFolder, SchemaKind kind, int layoutIndex);
};

} // namespace kovrex
