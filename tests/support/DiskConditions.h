#pragma once

// Conditions of the disk that tests put the program's saved files under: a file-size limit that
// makes a write stop part-way (as a disk that fills during the write), a small file system that is
// full, and a read-only folder. Each says when it cannot be set up (always, off Linux), so that the
// test skips saying why.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>

#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kovrex::test {

#if defined(__linux__)

// While alive, no file of the process grows past `bytes`: the write that would pass it writes
// what fits and the next one fails (EFBIG), as on a disk that is full half-way through a write.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long bytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};

// Mounts made from now on are the process's own (a mount namespace of its own): nobody else sees
// them and they go away with the process. False when the process may not mount.
inline bool privateMounts()
{
    static const bool ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

// A mount over a folder, undone when it goes out of scope.
class ScopedMount
{
public:
    ScopedMount() = default;
    ~ScopedMount() { undo(); }
    ScopedMount(const ScopedMount &) = delete;
    ScopedMount &operator=(const ScopedMount &) = delete;

    // An empty file system of `bytes` on `folder`.
    bool smallDisk(const QString &folder, qint64 bytes)
    {
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (!privateMounts() || mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0)
            return false;
        m_folder = path;
        return true;
    }

    // `folder` as it is, but read-only for everybody, root included.
    bool readOnly(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(folder);
        if (!privateMounts() || mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        m_folder = path;
        return mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    void undo()
    {
        if (!m_folder.isEmpty())
            umount2(m_folder.constData(), MNT_DETACH);
        m_folder.clear();
    }

private:
    QByteArray m_folder;
};

#else

class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long) {}
    bool active() const { return false; }
};

class ScopedMount
{
public:
    bool smallDisk(const QString &, qint64) { return false; }
    bool readOnly(const QString &) { return false; }
    void undo() {}
};

#endif

// Fills the file system of `folder` with a file of that name until no byte more fits.
inline void fillDisk(const QString &file)
{
    QFile filler(file);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write(block.constData(), 1) == 1) {
    }
}

// True when a file can be created in `folder` (the permissions of a read-only folder do not hold
// back a process that has the rights to ignore them).
inline bool canCreateIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe")));
    const bool created = probe.open(QIODevice::WriteOnly);
    if (created)
        probe.remove();
    return created;
}

// Makes `folder` read-only: by its permissions, or, for a process that writes through them, by a
// read-only mount over it. False when neither holds.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder) : m_folder(folder)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        m_active = !canCreateIn(folder) || (m_mount.readOnly(folder) && !canCreateIn(folder));
    }
    ~ReadOnlyFolder()
    {
        m_mount.undo();
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool active() const { return m_active; }

private:
    QString m_folder;
    ScopedMount m_mount;
    bool m_active = false;
};

} // namespace kovrex::test
