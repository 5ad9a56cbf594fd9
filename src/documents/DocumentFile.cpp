#include "documents/DocumentFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kovrex {

namespace {

OsError fromErrorCode(const std::error_code &ec)
{
#ifdef Q_OS_WIN
    return OsError(ec.value(), QString::fromStdString(ec.message()));
#else
    return OsError::fromErrno(ec.value());
#endif
}

// The error of a failed QSaveFile step: errno when the system call behind it set one, otherwise
// the file device's own error code and text.
OsError saveError(const QSaveFile &file, int savedErrno)
{
    if (savedErrno != 0)
        return OsError::fromErrno(savedErrno);
    return OsError(static_cast<int>(file.error()), file.errorString());
}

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

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return saveError(file, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int writeErrno = errno;
        const OsError error = saveError(file, writeErrno);
        file.cancelWriting();
        return error;
    }
    errno = 0;
    if (!file.commit())
        return saveError(file, errno);
    return std::nullopt;
}

} // namespace kovrex
