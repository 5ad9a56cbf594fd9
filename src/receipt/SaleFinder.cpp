#include "receipt/SaleFinder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

std::optional<EmittedDocument> SaleFinder::find(const QString &key, const QStringList &folders)
{
    if (key.isEmpty())
        return std::nullopt;
    const QByteArray needle = "CFe" + key.toLatin1();
    QStringList seen;
    for (const QString &folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.append(canonical);
        QDir dir(canonical);
        const QFileInfoList files =
            dir.entryInfoList({u"*.xml"_s, u"*.XML"_s}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &info : files) {
            if (info.size() > EmittedDocument::kMaxBytes)
                continue;
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            if (!bytes.contains(needle))
                continue;
            const EmittedDocument document = EmittedDocument::parse(bytes);
            if (document.isValid() && document.kind() == EmittedDocument::Kind::Sale && document.key() == key)
                return EmittedDocument::load(info.filePath());
        }
    }
    return std::nullopt;
}

QStringList SaleFinder::foldersFor(const QString &cancellationPath, const QString &programDir)
{
    QStringList folders;
    if (!cancellationPath.isEmpty())
        folders.append(QFileInfo(cancellationPath).absolutePath());
    if (!programDir.isEmpty())
        folders.append(QDir(programDir).filePath(u"Retornos"_s));
    return folders;
}

} // namespace kovrex::receipt
