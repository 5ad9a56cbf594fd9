// Start-up benchmark: the time from process start to the first paint of the window, for the
// workbench (start-up sequence against the emulator in the program folder) and for a bare Qt
// window of the same size started the same way. Offscreen.
//
//   kovrex_startup_bench [runs]        runs both, each in fresh processes, and prints the figures
//   kovrex_startup_bench --child bare|kovrex <start-ns>   (internal) one measured start

#include "ui/TFKovrex.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Quits at the first paint of the watched window and prints the time since `start`.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, qint64 start) : m_window(window), m_start(start) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && watched == m_window && event->type() == QEvent::Paint) {
            m_done = true;
            std::printf("%lld\n", static_cast<long long>(nowNs() - m_start));
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    qint64 m_start;
    bool m_done = false;
};

int child(int argc, char **argv, bool workbench, qint64 start)
{
    QApplication app(argc, argv);
    const qint64 appReady = nowNs();
    std::unique_ptr<QWidget> window;
    if (workbench) {
        kovrex::ui::TFKovrex::Options options;
        options.programDir = QStringLiteral(KOVREX_PROGRAM_DIR "/");
        options.programFile = options.programDir + QStringLiteral("kovrex");
        options.deferPages = true; // as the program starts
        window = std::make_unique<kovrex::ui::TFKovrex>(options);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(711, 584);
        window->setWindowTitle(QStringLiteral("bare"));
    }
    if (std::getenv("KOVREX_BENCH_DETAIL"))
        std::fprintf(stderr, "application %.1f ms, window built %.1f ms\n", double(appReady - start) / 1e6,
                     double(nowNs() - appReady) / 1e6);
    FirstPaint watcher(window.get(), start);
    window->installEventFilter(&watcher);
    window->show();
    return app.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::vector<double> measure(const QString &self, const QString &kind, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        const qint64 start = nowNs();
        p.start(self, {QStringLiteral("--child"), kind, QString::number(start)});
        if (!p.waitForFinished(60000)) {
            std::fprintf(stderr, "%s: no answer\n", qPrintable(kind));
            continue;
        }
        bool ok = false;
        const qint64 ns = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong(&ok);
        if (ok)
            ms.push_back(double(ns) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--child")
        return child(argc, argv, std::string(argv[2]) == "kovrex", std::atoll(argv[3]));

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    measure(self, QStringLiteral("bare"), 2); // warm the file cache
    const auto bare = measure(self, QStringLiteral("bare"), runs);
    const auto workbench = measure(self, QStringLiteral("kovrex"), runs);
    const double b = median(bare);
    const double w = median(workbench);
    std::printf("process start to window shown (offscreen, median of %d runs)\n", runs);
    std::printf("  bare Qt window : %8.1f ms\n", b);
    std::printf("  Kovrex         : %8.1f ms\n", w);
    std::printf("  ratio          : %8.2f (goal: at most 1.50)\n", b > 0 ? w / b : 0.0);
    return 0;
}
