#include "richtext/RtfReader.h"

#include "richtext/RtfDocumentBuilder.h"
#include "richtext/RtfParser.h"
#include "richtext/RtfTables.h"

#include "base/OsError.h"
#include "base/RegularFile.h"

#include <QTextDocument>

#include <optional>

namespace kovrex {

// The reader in its parts: RtfScanner reads control words, escapes and bytes; RtfKeywords knows
// the control words; RtfParser follows the groups and their destinations, and RtfControlWords.cpp
// holds what each control word does; RtfTables holds the font and colour tables;
// RtfDocumentBuilder writes the paragraphs, runs and lists into the document.
bool RtfReader::read(const QByteArray &rtf, QTextDocument &doc)
{
    m_malformed = false;
    m_truncated = false;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();

    rtf::RtfTables tables;
    rtf::RtfDocumentBuilder builder(doc, m_limits.maxChars, m_limits.maxParagraphs, tables);

    // "{\rtf", after an optional UTF-8 byte-order mark and blanks.
    qsizetype start = 0;
    if (rtf.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    const bool isRtf = QByteArrayView(rtf).sliced(start).startsWith("{\\rtf");
    if (isRtf) {
        rtf::RtfParser parser(builder, tables, m_limits.maxDepth);
        parser.parse(rtf.constData() + start, rtf.size() - start);
        m_malformed = parser.malformed() || (!parser.rootClosed() && !builder.truncated());
        builder.finish(parser.currentState().chars, parser.currentState().para);
    } else {
        builder.plainText(rtf);
    }
    m_truncated = builder.truncated();

    builder.end();
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    return isRtf;
}

bool readRtf(const QByteArray &rtf, QTextDocument &doc)
{
    RtfReader reader;
    return reader.read(rtf, doc);
}

bool loadRtfFile(const QString &path, QTextDocument &doc, QString *errorMessage, qint64 maxBytes)
{
    // Only a regular file is read, and opening it never waits (a FIFO is refused as missing).
    std::optional<RegularFile> file;
    try {
        file.emplace(path);
    } catch (const OsError &error) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, error.message());
        return false;
    }
    if (maxBytes < 0 || file->size() > static_cast<quint64>(maxBytes)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("O arquivo %1 é grande demais (%2 bytes).").arg(path).arg(file->size());
        return false;
    }
    const std::optional<QByteArray> bytes = file->readAll(static_cast<quint64>(maxBytes));
    if (!bytes) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Não foi possível ler o arquivo %1.").arg(path);
        return false;
    }
    readRtf(*bytes, doc);
    return true;
}

} // namespace kovrex
