#include "responses/LeArquivo.h"

#include "responses/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace kovrex {

QByteArray textFileLines(const QByteArray &content)
{
    QByteArray result;
    const char *p = content.constData();
    const qsizetype size = content.size();
    qsizetype end = content.indexOf('\x1A');
    if (end < 0)
        end = size;
    if (end == 0)
        return result;
    result.reserve(end + end / 16 + 2);
    qsizetype i = 0;
    while (i < end) {
        // One line: up to LF (the line end is not part of it); a CR is dropped wherever it
        // stands, since a CR before the LF belongs to the line end and a lone CR is discarded.
        qsizetype lineEnd = i;
        while (lineEnd < end && p[lineEnd] != '\n')
            ++lineEnd;
        qsizetype runStart = i;
        for (qsizetype j = i; j < lineEnd; ++j) {
            if (p[j] == '\r') {
                result.append(p + runStart, j - runStart);
                runStart = j + 1;
            }
        }
        result.append(p + runStart, lineEnd - runStart);
        result.append("\n\r", 2);
        i = lineEnd < end ? lineEnd + 1 : end;
    }
    return result;
}

QByteArray LeArquivo(const QString &fileName, Dialogs &dialogs)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        dialogs.warning(QStringLiteral("Arquivo: ") + fileName + QStringLiteral(" não foi encontrado!"));
        return {};
    }
    // A pipe or a device is no document: reading one could wait for ever or never end.
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        dialogs.warning(QStringLiteral("Erro ao tentar acessar o arquivo: ") + fileName);
        return {};
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        dialogs.warning(QStringLiteral("Erro ao tentar acessar o arquivo: ") + fileName);
        return {};
    }
    file.close();
    return textFileLines(content);
}

} // namespace kovrex
