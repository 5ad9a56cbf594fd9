#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kovrex::sat {

// The few operating-system services the device needs, in one place.
namespace platform {

// The folder holding this library (found from one of its own addresses), with no trailing separator.
std::string libraryFolder();
std::optional<std::string> environment(const char *name);
// The user's own folder for the program's state: $XDG_STATE_HOME/kovrex (by default
// ~/.local/state/kovrex), on Windows %LOCALAPPDATA%\Kovrex. Nothing when neither is known.
std::optional<std::string> userStateFolder();
// Whether a file can be created in the folder (tried with a file that is removed at once).
bool isWritableFolder(const std::string &path);
// Creates the folder and its parents; the last one readable only by its owner.
bool ensurePrivateFolder(const std::string &path);
// Writes a new file readable only by its owner; false when it exists already or cannot be written.
bool writeNewPrivateFile(const std::string &path, const std::string &content);
bool fileExists(const std::string &path);
// Creates an empty file readable only by its owner, unless it exists already.
void createPrivateFile(const std::string &path);
// Replaces a file through a temporary file in the same folder, so it is never half written.
bool writeFileAtomically(const std::string &path, const std::string &content);
std::optional<std::string> readFile(const std::string &path, std::size_t maximumSize);
void sleepMilliseconds(long milliseconds);
long processId();

// An exclusive lock on a file, shared by every process that opens the same path. Taken without
// waiting: tryLock gives nothing when another holder has it.
class FileLock
{
public:
    // Nothing when the file cannot be opened (busy false) or another holder has it (busy true).
    static std::unique_ptr<FileLock> tryLock(const std::string &path, bool &busy);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    FileLock() = default;
#if defined(_WIN32)
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform
} // namespace kovrex::sat
