/*
 * Explains why a document would not reach the device whole: it begins with a UTF-16 or UTF-32
 * mark, or holds a NUL byte. problem judges bytes in memory and fileProblem a file read in pieces;
 * both reduce the input to its first four bytes and the first NUL position, from which reason
 * builds the text. An empty string means that nothing was found, or that the file could not be
 * examined.
 */
#include "documents/DocumentBytes.h"

#include "base/DocumentLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace kovrex {

namespace {

struct ByteOrderMark
{
    QByteArrayView bytes;
    const char *encoding;
    const char *shown;
};

// The longer marks first: FF FE 00 00 begins like FF FE.
constexpr ByteOrderMark kMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), "UTF-32", "FF FE 00 00"},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), "UTF-32", "00 00 FE FF"},
    {QByteArrayView("\xFF\xFE", 2), "UTF-16", "FF FE"},
    {QByteArrayView("\xFE\xFF", 2), "UTF-16", "FE FF"},
};

QString reason(QByteArrayView start, qint64 firstNul)
{
    for (const ByteOrderMark &mark : kMarks) {
        if (!start.startsWith(mark.bytes))
            continue;
        QString text = QStringLiteral("O documento está em %1 (marca de ordem de bytes %2): ")
                           .arg(QLatin1StringView(mark.encoding), QLatin1StringView(mark.shown));
        if (firstNul < 0)
            return text + QStringLiteral("o SAT recebe texto de 8 bits (UTF-8), não o documento.");
        return text +
               QStringLiteral("o SAT recebe só os %1 bytes antes do primeiro byte 00, não o documento.").arg(firstNul);
    }
    if (firstNul < 0)
        return {};
    // Counting from zero, the position equals the number of bytes before it, so one argument fills
    // both places: 41 42 00 gives 2.
    return QStringLiteral("O documento tem um byte 00 (NUL) na posição %1: o SAT recebe só os %1 bytes antes dele, "
                          "não o documento.")
        .arg(firstNul);
}

} // namespace

QString DocumentBytes::problem(QByteArrayView bytes)
{
    return reason(bytes.first(std::min<qsizetype>(bytes.size(), 4)), bytes.indexOf('\0'));
}

QString DocumentBytes::fileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (info.size() > kMaxDocumentBytes)
        return tooLargeMessage(path, info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QByteArray start;
    qint64 offset = 0;
    qint64 firstNul = -1;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    // The size was checked before opening; this bound also stops the reading if the file grows
    // meanwhile.
    while (offset <= kMaxDocumentBytes) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got <= 0)
            break;
        const QByteArrayView piece(chunk.constData(), got);
        // A read may return fewer bytes than asked, so the mark is gathered across pieces, and
        // before the NUL search can end the loop.
        if (start.size() < 4)
            start += piece.first(std::min<qint64>(got, 4 - start.size()));
        const qsizetype nul = piece.indexOf('\0');
        if (nul >= 0) {
            // A NUL at index 10 of the second full piece is at 65536 + 10 = 65546.
            firstNul = offset + nul;
            break;
        }
        offset += got;
    }
    return reason(start, firstNul);
}

QString DocumentBytes::tooLargeMessage(const QString &path, qint64 size)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O arquivo %1 tem %2 bytes, acima do limite de %3 bytes (16 MiB) de um documento.")
        .arg(path, brazil.toString(size), brazil.toString(kMaxDocumentBytes));
}

} // namespace kovrex
