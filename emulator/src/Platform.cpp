#include "Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kovrex::sat::platform {

namespace {

void addressInsideThisLibrary() {}

// Paths travel as UTF-8 texts. On Windows a narrow path would be read in the ANSI code page, so a
// folder such as "C:\Users\José" would not be found: every path goes to the system as its own text.
std::filesystem::path nativePath(const std::string &utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

#if defined(_WIN32)

std::string utf8Path(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
#endif

} // namespace

std::string libraryFolder()
{
#if defined(_WIN32)
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&addressInsideThisLibrary), &module))
        return ".";
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(module, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer))
        return ".";
    return utf8Path(std::filesystem::path(std::wstring(buffer, length)).parent_path());
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&addressInsideThisLibrary), &info) == 0 || info.dli_fname == nullptr)
        return ".";
    // The loader may know this file by a link to it (a program that loads its library through the
    // descriptor it checked it with names it /proc/self/fd/N): the folder is the real file's.
    std::error_code error;
    std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        path = std::filesystem::absolute(info.dli_fname, error);
    if (error)
        return ".";
    return path.parent_path().string();
#endif
}

std::optional<std::string> environment(const char *name)
{
    const char *value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> userStateFolder()
{
#if defined(_WIN32)
    const wchar_t *local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || *local == L'\0')
        return std::nullopt;
    return utf8Path(std::filesystem::path(local) / L"Kovrex");
#else
    if (const auto state = environment("XDG_STATE_HOME"); state && !state->empty() && state->front() == '/')
        return *state + "/kovrex";
    if (const auto home = environment("HOME"))
        return *home + "/.local/state/kovrex";
    return std::nullopt;
#endif
}

bool isWritableFolder(const std::string &path)
{
    const std::string probe = path + "/.escrita-" + std::to_string(processId());
#if defined(_WIN32)
    HANDLE file = CreateFileW(nativePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
#else
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
#endif
}

bool ensurePrivateFolder(const std::string &path)
{
    const std::filesystem::path folder = nativePath(path);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::filesystem::create_directories(folder, error);
    if (error && !std::filesystem::is_directory(folder, error))
        return false;
#if !defined(_WIN32)
    ::chmod(path.c_str(), 0700);
#endif
    return std::filesystem::is_directory(folder, error);
}

bool writeNewPrivateFile(const std::string &path, const std::string &content)
{
#if defined(_WIN32)
    HANDLE file =
        CreateFileW(nativePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
    return ok && written == content.size();
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

bool fileExists(const std::string &path)
{
    std::error_code error;
    return std::filesystem::exists(nativePath(path), error);
}

void createPrivateFile(const std::string &path)
{
#if defined(_WIN32)
    static_cast<void>(path);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
#endif
}

bool writeFileAtomically(const std::string &path, const std::string &content)
{
    const std::filesystem::path temporary = nativePath(path + ".tmp" + std::to_string(processId()));
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, nativePath(path), error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const std::string &path, std::size_t maximumSize)
{
    std::ifstream in(nativePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (content.size() > maximumSize)
            return std::nullopt;
    }
    return content;
}

void sleepMilliseconds(long milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

long processId()
{
#if defined(_WIN32)
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

std::unique_ptr<FileLock> FileLock::tryLock(const std::string &path, bool &busy)
{
    busy = false;
#if defined(_WIN32)
    HANDLE file = CreateFileW(nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    OVERLAPPED overlapped{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        busy = true;
        CloseHandle(file);
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock);
    lock->m_handle = file;
    return lock;
#else
    // A fresh open file description per command: a lock inherited through fork() must not count
    // as held by the child.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK || errno == EAGAIN;
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FileLock> lock(new FileLock);
    lock->m_fd = fd;
    return lock;
#endif
}

FileLock::~FileLock()
{
#if defined(_WIN32)
    if (m_handle != nullptr) {
        OVERLAPPED overlapped{};
        UnlockFileEx(m_handle, 0, 1, 0, &overlapped);
        CloseHandle(m_handle);
    }
#else
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
#endif
}

} // namespace kovrex::sat::platform
