#include "documents/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
        temporary = target + L"." + QString::number(QRandomGenerator::global()->generate(), 36).toStdWString();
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
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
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

QString DocumentFile::notSaved(const QString &what, const QString &folder, const QString &name)
{
    return QStringLiteral("Não foi possível salvar %1 na pasta %2 com nome: %3").arg(what, folder, name);
}

QString DocumentFile::nothingReplaced()
{
    return QStringLiteral("Nenhum arquivo foi substituído: um arquivo anterior com esse nome continua intacto.");
}

} // namespace kovrex
