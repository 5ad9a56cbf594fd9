#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovrex {

// Whether a document's bytes are the document the device receives. The library takes a
// NUL-terminated 8-bit text, so a document with a byte 00 reaches it cut before that byte: a
// UTF-16 or UTF-32 file (with its byte-order mark), or any file with a NUL. The reasons are
// whole sentences for the command memo.
class DocumentBytes
{
public:
    // Empty when the bytes are sent whole; otherwise why not.
    static QString problem(QByteArrayView bytes);
    // The same for a document file, read in pieces, and a file above kMaxDocumentBytes (which is
    // never read: tooLargeMessage). Empty also when the file cannot be read: the reading that
    // follows reports that.
    static QString fileProblem(const QString &path);

    // "O arquivo <path> tem <size> bytes, acima do limite de <limit> bytes de um documento."
    static QString tooLargeMessage(const QString &path, qint64 size);
};

} // namespace kovrex
