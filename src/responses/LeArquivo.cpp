#include "responses/LeArquivo.h"

#include "base/DocumentLimits.h"
#include "documents/DocumentBytes.h"
#include "responses/Dialogs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace kovrex {

namespace {

// The file's bytes as they stand, read to its end; nothing when a read fails, and tooLarge set
// when the file grows past the limit while it is read.
std::optional<QByteArray> readBytes(QFile &file, bool &tooLarge)
{
    constexpr qint64 kChunk = 64 * 1024;
    // Room for the whole file and one more read that finds its end: the bytes are never moved.
    QByteArray content;
    content.reserve(std::min<qint64>(file.size(), kMaxDocumentBytes) + kChunk);
    for (;;) {
        const qsizetype at = content.size();
        if (at > kMaxDocumentBytes) {
            tooLarge = true;
            return std::nullopt;
        }
        content.resize(at + kChunk);
        const qint64 got = file.read(content.data() + at, kChunk);
        if (got < 0)
            return std::nullopt;
        content.resize(at + got);
        if (got == 0)
            return content;
    }
}

} // namespace

QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs, bool *tooLarge)
{
    bool large = false;
    if (tooLarge)
        *tooLarge = false;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        dialogs.warning(QStringLiteral("Arquivo: ") + fileName + QStringLiteral(" não foi encontrado!"));
        return {};
    }
    // A pipe or a device is no document: reading one could wait for ever or never end.
    QFile file(fileName);
    std::optional<QByteArray> content;
    if (info.isFile() && info.size() > kMaxDocumentBytes)
        large = true;
    else if (info.isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        content = readBytes(file, large);
    if (large) {
        if (tooLarge)
            *tooLarge = true;
        dialogs.warning(DocumentBytes::tooLargeMessage(fileName, std::max<qint64>(info.size(), kMaxDocumentBytes + 1)));
        return {};
    }
    if (!content) {
        dialogs.warning(QStringLiteral("Erro ao tentar acessar o arquivo: ") + fileName);
        return {};
    }
    return *content;
}

} // namespace kovrex
