// Benchmark of the device emulator: sales per second and the median and 99th-percentile time of
// EnviarDadosVenda, for a one-item and a 500-item sale, latency 0, in a fresh state folder.
// Usage: bench_emulator [path of libsat.so] [sales of one item] [sales of 500 items]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include "EmulatorBench.h"

namespace {

// Results of one measure call; a refused sale leaves them all zero, so they mean something only
// while ok is still true.
struct Figures
{
    double perSecond;
    double medianMs;
    double p99Ms;
    double largestMs;
};

// Sends the same document count times, timing each call by itself. session is advanced in the
// caller's variable, so successive calls never reuse a number. ok is only ever cleared here, which
// lets the caller check it once after several calls.
Figures measure(Call2 enviar, int items, int count, int &session, bool &ok)
{
    std::string doc = benchSale(items);
    std::string code = "12345678";
    std::vector<double> times;
    // Reserved up front so that growing the list does not weigh on the total time.
    times.reserve(static_cast<std::size_t>(count));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const char *answer = enviar(++session, code.data(), doc.data());
        const auto t1 = std::chrono::steady_clock::now();
        // The code must start at index 6, right after a six-character first field, as in
        // "123456|06000|"; the same text further on does not count as success.
        if (answer == nullptr || std::string(answer).find("|06000|") != 6) {
            std::fprintf(stderr, "venda recusada: %.200s\n", answer != nullptr ? answer : "(nula)");
            ok = false;
            return {};
        }
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Spans the whole loop, answer checks included, so the rate comes out slightly below what the
    // single times alone would give.
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(times.begin(), times.end());
    const auto at = [&times](double q) {
        // Rounds to the nearest rank in the sorted times. With 500 sales, 0.99 gives 494.51, so
        // index 494; with 40 it gives 39.11, so index 39, which is also the largest time.
        const auto index = static_cast<std::size_t>(q * static_cast<double>(times.size() - 1) + 0.5);
        return times[std::min(index, times.size() - 1)];
    };
    return {count / total, at(0.5), at(0.99), times.back()};
}

} // namespace

int main(int argc, char **argv)
{
    const std::string library = argc > 1 ? argv[1] : std::string(KOVREX_PROGRAM_DIR) + "/libsat.so";
    const int smallCount = argc > 2 ? std::atoi(argv[2]) : 500;
    const int largeCount = argc > 3 ? std::atoi(argv[3]) : 40;

    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path() / ("kovrex-bench-sat-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    ::setenv("KOVREX_SAT_ESTADO", folder.c_str(), 1);

    EmulatorLibrary lib;
    // The state folder variable is set before the library loads, and activation is tried only once
    // all entry points are found.
    if (!loadEmulator(library, lib) || !activateAndLink(lib))
        return 1;
    const Call2 enviar = lib.enviar;

    // Incremented before each sale: with the default counts the warm-up uses 11 to 15, the
    // one-item sales 16 to 515 and the large ones 516 to 555.
    int session = 10;
    bool ok = true;
    measure(enviar, 1, 5, session, ok); // first calls open the memory and verify the code
    const Figures small = measure(enviar, 1, smallCount, session, ok);
    const Figures large = measure(enviar, 500, largeCount, session, ok);
    // Comes before the check of ok so that the folder is also removed when a sale was refused.
    std::filesystem::remove_all(folder, error);
    if (!ok)
        return 1;
    std::printf("EnviarDadosVenda, latência 0, memória em %s\n", std::filesystem::temp_directory_path().c_str());
    std::printf("%-10s %8s %12s %12s %12s %12s\n", "itens", "vendas", "vendas/s", "mediana ms", "p99 ms", "máximo ms");
    std::printf("%-10d %8d %12.1f %12.2f %12.2f %12.2f\n", 1, smallCount, small.perSecond, small.medianMs, small.p99Ms,
                small.largestMs);
    std::printf("%-10d %8d %12.1f %12.2f %12.2f %12.2f\n", 500, largeCount, large.perSecond, large.medianMs,
                large.p99Ms, large.largestMs);
    return 0;
}
