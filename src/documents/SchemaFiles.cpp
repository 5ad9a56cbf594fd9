#include "documents/SchemaFiles.h"

#include <QDir>

namespace kovrex {

QString SchemaFiles::layoutName(int layoutIndex)
{
    return isLayout08(layoutIndex) ? QStringLiteral("0.08") : QStringLiteral("0.07");
}

QString SchemaFiles::fileName(SchemaKind kind, int layoutIndex)
{
    const QString base = kind == SchemaKind::Sale ? QStringLiteral("CFeRecebido_") : QStringLiteral("CancRecebido_");
    return base + (isLayout08(layoutIndex) ? QStringLiteral("8.xsd") : QStringLiteral("7.xsd"));
}

QString SchemaFiles::path(const QString &programFolder, SchemaKind kind, int layoutIndex)
{
    return QDir(programFolder).filePath(QStringLiteral("Schemas/") + fileName(kind, layoutIndex));
}

} // namespace kovrex
