/*
 * Turns a file name from the command line into the path of a readable file, or into a refusal
 * ready to show. resolve() sends "-" to standardInput() and any other name to regularFile(). A
 * result has either its path or its refusal filled, so callers test refusal first.
 */
#include "cli/InputFiles.h"

#include "base/DocumentLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

// An empty `what` leaves the message without a prefix.
QString prefixed(const QString &what, const QString &text)
{
    return what.isEmpty() ? text : what + u": "_s + text;
}

} // namespace

InputFiles::Resolved InputFiles::regularFile(const QString &given, const QString &what)
{
    const QFileInfo info(given);
    const QString full = QDir::toNativeSeparators(info.absoluteFilePath());
    if (given.isEmpty())
        return {{}, prefixed(what, u"falta o nome do arquivo."_s)};
    if (!info.exists())
        return {{}, prefixed(what, u"arquivo não encontrado: %1"_s.arg(full))};
    if (info.isDir())
        return {{}, prefixed(what, u"%1 é uma pasta, não um arquivo."_s.arg(full))};
    if (!info.isFile())
        return {{}, prefixed(what, u"%1 não é um arquivo comum."_s.arg(full))};
    // Opening is the real test of readability. The file is closed again on return, so a later open
    // by the caller can still fail.
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {{}, prefixed(what, u"não foi possível ler o arquivo %1: %2"_s.arg(full, file.errorString()))};
    return {info.absoluteFilePath(), {}};
}

InputFiles::Resolved InputFiles::standardInput(std::shared_ptr<QTemporaryDir> &folder, const QString &name,
                                               const QString &what)
{
    // The folder belongs to the caller's pointer and is deleted with its last owner, so the
    // returned path is good only while that pointer is kept.
    if (!folder)
        folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        return {{}, prefixed(what, u"não foi possível criar uma pasta temporária: %1"_s.arg(folder->errorString()))};
    const QString path = folder->filePath(name);
    // The copy doubles as the mark that standard input is used up. This works because resolve()
    // gives the same name each time.
    if (QFileInfo::exists(path))
        return {{}, prefixed(what, u"a entrada padrão só pode ser lida uma vez."_s)};
#if defined(_WIN32)
    // The document's bytes as they are: no CR LF turned into LF, no Ctrl-Z taken for the end.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {{}, prefixed(what, u"não foi possível ler a entrada padrão: %1"_s.arg(in.errorString()))};
    // One byte over the limit is enough to tell a document of exactly the limit, which passes,
    // from a longer one, without reading an endless stream.
    const QByteArray bytes = in.read(kMaxDocumentBytes + 1);
    if (bytes.size() > kMaxDocumentBytes)
        return {{},
                prefixed(what, u"a entrada padrão passa de %1 bytes, o limite de um documento; nada foi chamado."_s.arg(
                                   kMaxDocumentBytes))};
    QFile out(path);
    // write() may only fill a buffer; flush() brings out a full disk here, while it can still be
    // reported.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return {{},
                prefixed(what, u"não foi possível guardar a entrada padrão em %1: %2"_s.arg(path, out.errorString()))};
    return {path, {}};
}

InputFiles::Resolved InputFiles::resolve(const QString &given, std::shared_ptr<QTemporaryDir> &folder,
                                         const QString &what)
{
    if (given == u"-"_s)
        return standardInput(folder, u"entrada-padrao.xml"_s, what);
    return regularFile(given, what);
}

} // namespace kovrex::cli
