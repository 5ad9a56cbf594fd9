#include "documents/DocumentPaths.h"

#include <QDir>

namespace kovrex {

namespace {

QString below(const QString &programFolder, const QString &relative)
{
    return QDir(programFolder).filePath(relative);
}

bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'\\' || c == u'/' || c == u':';
#else
    return c == u'/';
#endif
}

} // namespace

QString DocumentPaths::fileNameOfEdit(QStringView editText)
{
    qsizetype begin = 0;
    qsizetype end = editText.size();
    while (begin < end && editText[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && editText[end - 1].unicode() <= 0x20)
        --end;
    qsizetype start = end;
    while (start > begin && !isSeparator(editText[start - 1]))
        --start;
    return editText.sliced(start, end - start).toString();
}

QString DocumentPaths::generatedCancellation(const QString &programFolder, QStringView editText)
{
    return below(programFolder, QStringLiteral("Temp/Canc_") + fileNameOfEdit(editText));
}

QString DocumentPaths::cancellationToSend(const QString &programFolder, QStringView editText)
{
    return below(programFolder, QStringLiteral("Para_Cancelar/C_") + fileNameOfEdit(editText));
}

QString DocumentPaths::savedSale(const QString &programFolder, QStringView editText)
{
    return below(programFolder, QStringLiteral("Retornos/Resp_") + fileNameOfEdit(editText));
}

QString DocumentPaths::savedCancellation(const QString &programFolder, QStringView editText)
{
    return below(programFolder, QStringLiteral("Retornos/RespCanc_") + fileNameOfEdit(editText));
}

QString DocumentPaths::savedEndToEndTest(const QString &programFolder)
{
    return below(programFolder, QStringLiteral("Retornos/Resp_CFeFimAFim.xml"));
}

} // namespace kovrex
