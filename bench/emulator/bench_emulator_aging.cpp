// Benchmark of the emulator as it ages under a script's load: 10,000 sales on one state folder,
// each of the first and the last thousand made by a process of its own (load the library, one
// EnviarDadosVenda, exit: what a script that runs kovrex-cli per sale costs), the thousands between
// made in one process. Prints the time per whole process, first thousand against last, and the
// size of the memory and its journal. Latency 0. Not a test.
// Usage: bench_emulator_aging [path of libsat.so] [sales in all] [sales measured at each end]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EmulatorBench.h"

extern char **environ;

namespace {

// `count` sales from `session` on, in this process; false at the first one refused.
bool sell(const EmulatorLibrary &lib, int session, int count)
{
    std::string doc = benchSale(1);
    std::string code = "12345678";
    for (int i = 0; i < count; ++i) {
        const char *answer = lib.enviar(session + i, code.data(), doc.data());
        if (answer == nullptr || std::string(answer).find("|06000|") != 6) {
            std::fprintf(stderr, "venda recusada: %.200s\n", answer != nullptr ? answer : "(nula)");
            return false;
        }
    }
    return true;
}

// Runs this program again with `arguments`; its exit status (-1: it did not end normally).
int runSelf(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "/proc/self/exe");
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Figures
{
    double medianMs = 0;
    double meanMs = 0;
    double p99Ms = 0;
};

// `count` sales, each a process of its own, from `session` on.
bool measureProcesses(const std::string &library, int session, int count, Figures &figures)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (runSelf({"--vender", library, std::to_string(session + i), "1"}) != 0)
            return false;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    figures.medianMs = times[times.size() / 2];
    figures.meanMs = sum / static_cast<double>(times.size());
    figures.p99Ms = times[std::min(times.size() - 1, static_cast<std::size_t>(0.99 * double(times.size())))];
    return true;
}

std::uintmax_t sizeOf(const std::filesystem::path &file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

} // namespace

int main(int argc, char **argv)
{
    // A child: load the library, make `count` sales from `session` on, and end as a program ends.
    if (argc == 5 && std::string(argv[1]) == "--vender") {
        EmulatorLibrary lib;
        return loadEmulator(argv[2], lib) && sell(lib, std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
    }

    const std::string library = argc > 1 ? argv[1] : std::string(KOVREX_PROGRAM_DIR) + "/libsat.so";
    const int total = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int measured = argc > 3 ? std::atoi(argv[3]) : 1000;
    if (total < 2 * measured || measured < 1) {
        std::fprintf(stderr, "uso: bench_emulator_aging [libsat.so] [vendas] [vendas medidas em cada ponta]\n");
        return 2;
    }

    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path() / ("kovrex-bench-aging-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    ::setenv("KOVREX_SAT_ESTADO", folder.c_str(), 1);
    ::setenv("KOVREX_SAT_LATENCIA", "0", 1);

    // Activated and linked in a process of its own, which then ends.
    {
        const pid_t pid = fork();
        if (pid == 0) {
            EmulatorLibrary lib;
            if (!loadEmulator(library, lib))
                std::_Exit(1);
            std::exit(activateAndLink(lib) ? 0 : 1);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "ativação recusada\n");
            return 1;
        }
    }

    Figures first;
    Figures last;
    int session = 10;
    bool ok = measureProcesses(library, session, measured, first);
    session += measured;
    const int between = total - 2 * measured;
    ok = ok && runSelf({"--vender", library, std::to_string(session), std::to_string(between)}) == 0;
    session += between;
    ok = ok && measureProcesses(library, session, measured, last);
    const std::uintmax_t database = sizeOf(folder / "sat.db");
    const std::uintmax_t journal = sizeOf(folder / "sat.db-wal");
    std::filesystem::remove_all(folder, error);
    if (!ok)
        return 1;

    std::printf("EnviarDadosVenda de um item, um processo por venda, latência 0, %d vendas num estado em %s\n", total,
                std::filesystem::temp_directory_path().c_str());
    std::printf("%-22s %12s %12s %12s\n", "", "mediana ms", "média ms", "p99 ms");
    std::printf("%-22s %12.2f %12.2f %12.2f\n", ("primeiras " + std::to_string(measured)).c_str(), first.medianMs,
                first.meanMs, first.p99Ms);
    std::printf("%-22s %12.2f %12.2f %12.2f\n", ("últimas " + std::to_string(measured)).c_str(), last.medianMs,
                last.meanMs, last.p99Ms);
    std::printf("últimas / primeiras (média): %.2f; memória %.1f MB, diário %.1f KB ao fim\n",
                last.meanMs / first.meanMs, double(database) / 1e6, double(journal) / 1e3);
    return 0;
}
