#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/ReceiptCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // A run is short and handles answers of tens of megabytes a few times over: large blocks come
    // from the heap and are used again once freed, instead of being mapped anew from the system
    // (and zeroed page by page) each time.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    bool outputClosed = false;
#if !defined(_WIN32)
    // A standard stream closed by the caller is held by /dev/null, so that no file the program
    // opens (the device's memory, a saved answer) takes its number and receives the output.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
        outputClosed = outputClosed || fd == 1;
    }
    // A reader that went away is seen as a write error (EPIPE), not as a signal that ends the
    // program in the middle of its work.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // A receipt painted as a picture needs fonts: Qt Gui, on its offscreen platform unless told.
    std::unique_ptr<QCoreApplication> application;
    if (kovrex::cli::ReceiptCommand::paints(argc, argv)) {
#if !defined(_WIN32)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    kovrex::cli::CliOutput output;
    if (outputClosed)
        output.setOutputClosed(EBADF);
    return kovrex::cli::Commands().run(QCoreApplication::arguments().mid(1), output);
}
