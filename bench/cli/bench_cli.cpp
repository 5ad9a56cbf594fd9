// ExtrairLogs through kovrex-cli on a device whose log is 16 MB, beside `base64 -d` of the same
// Base64 text: for each, the best and median wall time of a few runs and the peak memory of the
// process. kovrex-cli runs as a script runs it: from a program folder of its own holding the
// device library (a fixture that answers the prepared answer), its output into a file, which is
// then checked to hold the decoded log.
// Usage: bench_cli [runs]   (default 5)

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Run
{
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
};

// Runs `argv` with `environment` added, standard output into `outFile`; its wall time and peak memory.
Run runProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
               const QString &outFile)
{
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string &variable : environment)
            putenv(const_cast<char *>(variable.c_str()));
        const int out = open(QFile::encodeName(outFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDIN_FILENO);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void report(const char *name, std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.seconds < b.seconds; });
    double peak = 0;
    for (const Run &r : runs)
        peak = std::max(peak, r.peakMb);
    std::printf("%-28s best %7.3f s  median %7.3f s  peak %7.1f MB  (%zu runs, exit %d)\n", name, runs.front().seconds,
                runs[runs.size() / 2].seconds, peak, runs.size(), runs.front().status);
}

QByteArray logText()
{
    QByteArray log;
    const qsizetype target = 16 * 1024 * 1024;
    log.reserve(target + 128);
    for (int n = 0; log.size() < target; ++n)
        log += "20260105101530|SAT|info|ExtrairLogs sess\xC3\xA3o " + QByteArray::number(n) +
               ": 15000 - Transfer\xC3\xAAncia completa\r\n";
    return log;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir work;
    const QDir dir(work.path());
    const QString folder = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(folder);
    const QString cli = folder + QStringLiteral("/kovrex-cli");
    if (!QFile::copy(QStringLiteral(KOVREX_CLI), cli) ||
        !QFile::copy(QStringLiteral(KOVREX_BENCH_SAT), folder + QStringLiteral("/libsat.so"))) {
        std::fprintf(stderr, "bench_cli: cannot lay out the program folder\n");
        return 1;
    }
    QFile::setPermissions(cli, QFile::permissions(QStringLiteral(KOVREX_CLI)));

    const QByteArray log = logText();
    const QByteArray base64 = log.toBase64();
    const QString answerFile = dir.filePath(QStringLiteral("resposta"));
    const QString base64File = dir.filePath(QStringLiteral("log.b64"));
    if (!writeFile(answerFile, "123456|15000|Transfer\xC3\xAAncia completa|||" + base64) ||
        !writeFile(base64File, base64))
        return 1;
    std::printf("log %.1f MB, Base64 %.1f MB\n", double(log.size()) / (1024.0 * 1024.0),
                double(base64.size()) / (1024.0 * 1024.0));

    const QString out = dir.filePath(QStringLiteral("saida"));
    std::vector<Run> cliRuns;
    std::vector<Run> base64Runs;
    for (int i = 0; i < runs; ++i) {
        cliRuns.push_back(runProcess({cli.toStdString(), "ExtrairLogs"},
                                     {"KOVREX_CODIGO=12345678", "KOVREX_FIXTURE_RESPOSTA=" + answerFile.toStdString()},
                                     out));
        base64Runs.push_back(
            runProcess({"base64", "-d", base64File.toStdString()}, {}, dir.filePath(QStringLiteral("log"))));
    }
    QFile printed(out);
    // The log's last line, whole, as one line of the output, then the empty line its closing line
    // break leaves and the block's closing line.
    const QByteArray lastLine = log.chopped(2).mid(log.chopped(2).lastIndexOf('\n') + 1) + '\n';
    const bool complete =
        printed.open(QIODevice::ReadOnly) && printed.readAll().endsWith(lastLine + '\n' + QByteArray(54, '-') + '\n');
    report("kovrex-cli ExtrairLogs", cliRuns);
    report("base64 -d", base64Runs);
    const auto best = [](const std::vector<Run> &r) {
        return std::min_element(r.begin(), r.end(), [](const Run &a, const Run &b) { return a.seconds < b.seconds; })
            ->seconds;
    };
    std::printf("ratio to base64 -d (best): %.2f  (goal: at most 3)\n", best(cliRuns) / best(base64Runs));
    if (!complete || cliRuns.front().status != 0) {
        std::printf("kovrex-cli's output lacks the decoded log  [FAILED]\n");
        return 1;
    }
    return 0;
}
