#include "base/RegularFile.h"

#include "base/OsError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#if defined(_WIN32)
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kovrex {

#if defined(_WIN32)

RegularFile::RegularFile(const QString &path) : m_path(path)
{
    if (QFileInfo(path).isDir())
        throw OsError::fromErrno(EISDIR);
    // Shared for reading only: nobody writes, renames or deletes the file while it is open.
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            throw OsError::fromErrno(ENOENT);
        if (code == ERROR_ACCESS_DENIED)
            throw OsError::fromErrno(EACCES);
        SetLastError(code);
        throw lastWindowsError();
    }
    m_handle = handle;
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        close();
        throw OsError::fromErrno(ENOENT);
    }
    if (!GetFileSizeEx(handle, &size)) {
        const OsError error = lastWindowsError();
        close();
        throw error;
    }
    m_size = static_cast<quint64>(size.QuadPart);
}

void RegularFile::close()
{
    if (m_handle)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool RegularFile::read(quint64 off, quint64 len, void *out) const
{
    if (off > m_size || len > m_size - off)
        return false;
    auto *to = static_cast<char *>(out);
    while (len > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(off);
        at.OffsetHigh = static_cast<DWORD>(off >> 32);
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(len < (1u << 30) ? len : (1u << 30));
        if (!ReadFile(m_handle, to, chunk, &got, &at) || got == 0)
            return false;
        to += got;
        off += got;
        len -= got;
    }
    return true;
}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_size(other.m_size), m_handle(std::exchange(other.m_handle, nullptr))
{
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

#else

RegularFile::RegularFile(const QString &path) : m_path(path)
{
    // O_NONBLOCK: opening a FIFO does not wait for a writer; it is refused below.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw OsError::fromErrno(errno ? errno : ENOENT);
    struct stat st = {};
    int refusal = 0;
    if (::fstat(m_fd, &st) != 0)
        refusal = errno;
    else if (S_ISDIR(st.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(st.st_mode))
        refusal = ENOENT;
    if (refusal) {
        close();
        throw OsError::fromErrno(refusal);
    }
    m_size = static_cast<quint64>(st.st_size);
}

int RegularFile::release()
{
    return std::exchange(m_fd, -1);
}

void RegularFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RegularFile::read(quint64 off, quint64 len, void *out) const
{
    if (off > m_size || len > m_size - off)
        return false;
    auto *to = static_cast<char *>(out);
    while (len > 0) {
        const ssize_t got = ::pread(m_fd, to, static_cast<size_t>(len), static_cast<off_t>(off));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        off += static_cast<quint64>(got);
        len -= static_cast<quint64>(got);
    }
    return true;
}

RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_size(other.m_size), m_fd(std::exchange(other.m_fd, -1))
{
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

#endif

RegularFile::~RegularFile()
{
    close();
}

std::optional<QByteArray> RegularFile::readAll(quint64 maxBytes) const
{
    if (m_size > maxBytes)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(m_size), Qt::Uninitialized);
    if (!read(0, m_size, bytes.data()))
        return std::nullopt;
    return bytes;
}

} // namespace kovrex
