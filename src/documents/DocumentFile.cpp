#include "documents/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kovrex {

namespace {

// A short name beside the target for the file being written, so that a target name near the
// system's limit still has room for it: ".kovrex-" and at most seven letters or digits.
QString temporaryName(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = QStringLiteral(".kovrex-") + QString::number(QRandomGenerator::global()->generate(), 36);
#if defined(_WIN32)
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
#else
    return QDir(folder).filePath(name);
#endif
}

#if defined(_WIN32)

OsError fromErrorCode(const std::error_code &ec)
{
    return OsError(ec.value(), QString::fromStdString(ec.message()));
}

// Writes the bytes to a new file beside the target, flushes it to the disk and moves it over
// the target in one step; the temporary file is removed when any step fails.
std::optional<OsError> replaceFile(const QString &path, const QByteArray &bytes)
{
    const std::wstring target = QDir::toNativeSeparators(path).toStdWString();
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryName(path).toStdWString();
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return lastWindowsError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return lastWindowsError();
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        ok = WriteFile(file, data, chunk, &written, nullptr) && written > 0;
        data += written;
        left -= written;
    }
    ok = ok && FlushFileBuffers(file);
    std::optional<OsError> error;
    if (!ok)
        error = lastWindowsError();
    if (!CloseHandle(file) && !error)
        error = lastWindowsError();
    // The target name itself is replaced: a link of that name is not followed.
    if (!error && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = lastWindowsError();
    if (error)
        DeleteFileW(temporary.c_str());
    return error;
}

#else

OsError fromErrorCode(const std::error_code &ec)
{
    return OsError::fromErrno(ec.value());
}

// Writes the bytes to a new file beside the target, checks every write, flushes it to the disk
// and renames it over the target in one step; the temporary file is removed when any step fails.
// rename() replaces the name itself: a symbolic link of that name is replaced, never followed.
std::optional<OsError> replaceFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(temporaryName(path));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return OsError::fromErrno(errno);
    }
    if (fd < 0)
        return OsError::fromErrno(EEXIST);

    int failure = 0;
    // An earlier regular file of that name keeps its permissions.
    struct stat earlier = {};
    if (::lstat(target.constData(), &earlier) == 0 && S_ISREG(earlier.st_mode))
        ::fchmod(fd, earlier.st_mode & 07777);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (!failure && left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failure = written < 0 ? errno : ENOSPC;
        else {
            data += written;
            left -= written;
        }
    }
    // A file system that cannot flush (EINVAL) has been given every byte already.
    if (!failure && ::fsync(fd) != 0 && errno != EINVAL)
        failure = errno;
    if (::close(fd) != 0 && !failure && errno != EINTR)
        failure = errno;
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temporary.constData());
        return OsError::fromErrno(failure);
    }
    return std::nullopt;
}

#endif

} // namespace

bool DocumentFile::exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

std::optional<OsError> DocumentFile::write(const QString &path, const QByteArray &bytes)
{
    const std::filesystem::path folder = std::filesystem::path(QFileInfo(path).absolutePath().toStdU16String());
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        ec.clear();
        std::filesystem::create_directory(folder, ec);
        if (!ec && !std::filesystem::is_directory(folder, ec))
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec)
            return fromErrorCode(ec);
    }
    return replaceFile(path, bytes);
}

std::optional<QString> DocumentFile::cannotWrite(const QString &path)
{
    // The longest name a folder entry may have (NAME_MAX): bytes on POSIX, UTF-16 units on Windows.
    constexpr qsizetype kMaxName = 255;
    const QFileInfo target(path);
    const QString name = target.fileName();
#if defined(_WIN32)
    const qsizetype nameLength = name.size();
#else
    const qsizetype nameLength = QFile::encodeName(name).size();
#endif
    if (nameLength > kMaxName)
        return QStringLiteral("o nome %1 tem %2 caracteres; o sistema aceita no máximo %3")
            .arg(name)
            .arg(nameLength)
            .arg(kMaxName);
    if (target.isDir())
        return QStringLiteral("%1 é uma pasta").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    const QFileInfo folder(target.absolutePath());
    QString probed = folder.absoluteFilePath();
    if (folder.exists() || folder.isSymLink()) {
        if (!folder.isDir())
            return QStringLiteral("%1 não é uma pasta").arg(QDir::toNativeSeparators(probed));
    } else {
        // The folder is made on first use: its parent must take it.
        probed = folder.absolutePath();
        if (!QFileInfo(probed).isDir())
            return QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(probed));
    }
    QTemporaryFile probe(QDir(probed).filePath(QStringLiteral(".kovrex-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("não é possível criar arquivos na pasta %1: %2")
            .arg(QDir::toNativeSeparators(probed), probe.errorString());
    return std::nullopt;
}

QString DocumentFile::notSaved(const QString &what, const QString &folder, const QString &name)
{
    return QStringLiteral("Não foi possível salvar %1 na pasta %2 com nome: %3").arg(what, folder, name);
}

QString DocumentFile::nothingReplaced()
{
    return QStringLiteral("Nenhum arquivo foi substituído: um arquivo anterior com esse nome continua intacto.");
}

} // namespace kovrex
