#pragma once

// Whether a piece of work waits on a FIFO: tests of readers that must never open one and wait for
// a writer.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kovrex::test {

#if !defined(_WIN32)
// Runs `work`; when it has not finished after a few seconds (it waits on the FIFO at `fifo`), opens
// the FIFO for writing once so that the wait ends. True when `work` finished without that help.
inline bool finishesWithoutWaiting(const QString &fifo, const std::function<void()> &work)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> helped = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::seconds(3), [&] { return done; })) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                helped = true;
                ::close(fd);
            }
        }
    });
    work();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return !helped;
}
#endif

} // namespace kovrex::test
