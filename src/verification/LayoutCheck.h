#pragma once

// Private to src/verification.

#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

#include <QString>

namespace kovrex::verification {

// The workbench's schema check ("Validar xml") of the document without its signature (the layout
// does not declare it), against the schema of the layout its versao names, from the Schemas folder
// of the program folder.
class LayoutCheck
{
public:
    static VerificationCheck run(const ParsedDocument &document, const QString &programFolder);
};

} // namespace kovrex::verification
