#pragma once

#include <QByteArray>
#include <QString>

namespace kovrex {

// A document decoded from Base64: the device's UTF-8 XML (or log text), its bytes never
// re-encoded. A zero byte ends it. Its lines are cut at CR LF, LF or CR; a last line without a
// line end counts, nothing follows a final line end, so an empty document has no lines.
class DecodedDocument
{
public:
    DecodedDocument() = default;
    explicit DecodedDocument(QByteArray bytes);

    // The bytes up to the first zero byte.
    const QByteArray &bytes() const { return m_bytes; }
    bool hasLines() const { return !m_bytes.isEmpty(); }
    qsizetype lineCount() const;

    // Appends the lines, each decoded from UTF-8, joined by "\n" (no "\n" after the last).
    void appendDisplayLines(QString &out) const;

    // The saved form: every line's bytes unchanged, each followed by CR LF, no byte-order mark
    // added.
    QByteArray savedBytes() const;

private:
    QByteArray m_bytes;
};

} // namespace kovrex
