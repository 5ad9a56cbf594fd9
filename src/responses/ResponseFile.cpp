#include "responses/ResponseFile.h"

#include "documents/DocumentFile.h"
#include "responses/DecodedDocument.h"

namespace kovrex {

std::optional<OsError> ResponseFile::save(const QString &path, const DecodedDocument &document)
{
    return DocumentFile::write(path, document.savedBytes());
}

} // namespace kovrex
