#include "responses/ResponseFile.h"

#include "responses/DecodedDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kovrex {

bool ResponseFile::save(const QString &path, const DecodedDocument &document)
{
    const QFileInfo target(path);
    QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        // One level: the program folder itself exists.
        const QString name = folder.dirName();
        if (!folder.cdUp() || !folder.mkdir(name))
            return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.savedBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kovrex
