#include "responses/LeArquivo.h"

#include "responses/Dialogs.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace kovrex {

namespace {

// The file's bytes as they stand, read to its end; nothing when a read fails.
std::optional<QByteArray> readBytes(QFile &file)
{
    QByteArray content;
    content.reserve(file.size());
    constexpr qint64 kChunk = 64 * 1024;
    for (;;) {
        const qsizetype at = content.size();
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

QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        dialogs.message(QStringLiteral("Arquivo: ") + fileName + QStringLiteral(" não foi encontrado!"));
        return {};
    }
    // A pipe or a device is no document: reading one could wait for ever or never end.
    QFile file(fileName);
    std::optional<QByteArray> content;
    if (info.isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        content = readBytes(file);
    if (!content) {
        dialogs.message(QStringLiteral("Erro ao tentar acessar o arquivo: ") + fileName);
        return {};
    }
    return *content;
}

} // namespace kovrex
