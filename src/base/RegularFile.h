#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex {

// A file that start-up reads (the device library, the help files), opened for reading only when
// it is a regular file. Opening never waits: a FIFO, a socket or a device under that name is
// refused as a missing file is, a folder as a folder. Reads go to the open file, so what is read
// is what was opened even when the name is given to another file meanwhile. On Windows the file
// is also kept from being written, renamed or deleted while it is open.
class RegularFile
{
public:
    // Throws OsError: ENOENT for a missing file or one that is not a regular file, EISDIR for a
    // folder, the system's error otherwise.
    explicit RegularFile(const QString &path);
    ~RegularFile();
    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    const QString &path() const { return m_path; }
    quint64 size() const { return m_size; }

    // Reads len bytes at offset off; false when any of them lies outside the file or the read fails.
    bool read(quint64 off, quint64 len, void *out) const;
    // The whole file, or nothing when it is larger than maxBytes or cannot be read.
    std::optional<QByteArray> readAll(quint64 maxBytes) const;

#if defined(_WIN32)
    void *handle() const
    {
        return m_handle;
    }
#else
    int descriptor() const
    {
        return m_fd;
    }
    // Gives the descriptor up without closing it; the file is then no longer this object's.
    int release();
#endif

private:
    void close();

    QString m_path;
    quint64 m_size = 0;
#if defined(_WIN32)
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace kovrex
