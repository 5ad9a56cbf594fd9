// Benchmark of "kovrex-cli conferir": a sale of 1.5 MB emitted by the emulator, checked by
// kovrex-cli conferir (every check, the layout's schema included) beside xmlsec1 --verify of the
// same file (the signature alone), each run as a whole process; the median and smallest times and
// their ratio are printed (goal: at most 1.2).
// Usage: bench_conferir [program folder] [runs] [folder that keeps the sale and ac-sat.pem]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EmulatorBench.h"

// Fills a sale with observations until the emulator library refuses it as too large, keeps the
// largest one it emitted, and times two verifying programs on that file. The search in main drives
// sale(), which builds its long fields with text(), and base64Decode() turns the accepted answer
// back into the file's bytes. measure() then repeats runProcess() for each command line. The state
// folder and its environment variable come before the library is loaded, since the certificate
// given to both programs is read from that folder afterwards.
extern char **environ;

namespace {

// A text of `length` characters, most of them "&" (written "&amp;"): as long as the text can be.
std::string text(const std::string &stem, std::size_t length)
{
    // The length is counted before escaping and must be at least 1, as back() is read below. For
    // "C0" and 20, two pieces of 10 characters fit exactly, the final space becomes X, and the 12
    // ampersands grow by 4 characters each, giving 68 in the file.
    std::string out;
    while (out.size() < length) {
        std::string piece = stem + " &&&&&& ";
        out += piece;
    }
    out.resize(length);
    // A final space could be lost to trimming and a final ampersand is replaced too, so the text
    // always ends in a visible character and keeps its length.
    if (out.back() == '&' || out.back() == ' ')
        out.back() = 'X';
    std::string escaped;
    for (const char c : out)
        escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
    return escaped;
}

// A sale of 500 items whose texts are as long as the layout allows, with `notes` observations in all
// (at most 10 per item).
std::string sale(int notes)
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\"><ide>"
                      "<CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                      "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>24680135000103</CNPJ><IE>246801357110</IE>"
                      "<indRatISSQN>N</indRatISSQN></emit><dest><CPF>11144477735</CPF></dest>";
    for (int i = 1; i <= 500; ++i) {
        doc += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + text("COD" + std::to_string(i), 60) +
               "</cProd><cEAN>7891234567895</cEAN><xProd>" + text("P&D ITEM " + std::to_string(i), 120) +
               "</xProd><NCM>19059010</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
               "<vUnCom>3.25</vUnCom><indRegra>A</indRegra><vDesc>0.10</vDesc><vOutro>0.05</vOutro>";
        // Spreads the observations evenly, the first items taking the remainder: with 1203 notes
        // every item gets 2 and items 1 to 203 get a third. The ceiling of 5000 gives exactly 10
        // each.
        const int own = notes / 500 + (i <= notes % 500 ? 1 : 0);
        for (int n = 0; n < own; ++n)
            doc += "<obsFiscoDet xCampoDet=\"" + text("C" + std::to_string(n), 20) + "\"><xTextoDet>" +
                   text("OBS " + std::to_string(n), 60) + "</xTextoDet></obsFiscoDet>";
        doc += "</prod><imposto><vItem12741>1.10</vItem12741><ICMS><ICMS00><Orig>0</Orig><CST>00</CST>"
               "<pICMS>18.00</pICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>6.45</vBC><pPIS>0.0165</pPIS>"
               "</PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>6.45</vBC><pCOFINS>0.0760</pCOFINS>"
               "</COFINSAliq></COFINS></imposto></det>";
    }
    doc += "<total><DescAcrEntr><vDescSubtot>0.10</vDescSubtot></DescAcrEntr></total><pgto><MP><cMP>01</cMP>"
           "<vMP>4000.00</vMP></MP></pgto><infAdic><infCpl>" +
           text("INFORMACOES ADICIONAIS", 5000) + "</infCpl></infAdic></infCFe></CFe>";
    return doc;
}

// Collects 6 bits per character and emits a byte whenever 8 are ready. For "TQ==", T is 19 and Q
// is 16, so value is 1232 with 12 bits; shifting right by 4 gives 77, the letter M. The 4 bits
// left over are dropped.
std::string base64Decode(const std::string &in)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : in) {
        // Padding and line breaks are not in the alphabet, so they are skipped without ending the
        // decoding.
        const auto at = alphabet.find(c);
        if (at == std::string::npos)
            continue;
        // Bits already emitted stay in value and eventually shift off the top, which is well
        // defined for an unsigned type; the mask below keeps them out of the next byte.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// One whole process, its output thrown away: its exit status and wall time in milliseconds.
int runProcess(const std::vector<std::string> &arguments, double &milliseconds)
{
    // The pointers refer to the caller's strings, which must outlive the spawn; the list has to
    // end in a null pointer.
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so creating and loading the process counts in the time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // A name without a slash, such as xmlsec1, is looked up in PATH. Passing environ hands the
    // child the variables set by main.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal gives -1, as does a failed spawn, so callers need only compare
    // with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Figures
{
    double median = 0;
    double smallest = 0;
};

// One failing run abandons the whole measurement and leaves figures untouched. runs must be at
// least 1, which main ensures, because the middle and first elements are read without a check.
bool measure(const std::vector<std::string> &arguments, int runs, Figures &figures)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        if (runProcess(arguments, ms) != 0) {
            std::fprintf(stderr, "%s terminou com erro\n", arguments.front().c_str());
            return false;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // With an even count this takes the upper of the two middle times: for 20 runs, index 10, the
    // eleventh smallest.
    figures = {times[times.size() / 2], times.front()};
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string program = argc > 1 ? argv[1] : std::string(KOVREX_PROGRAM_DIR);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    std::error_code error;
    // The process id keeps simultaneous benchmarks apart, and the removal clears what an earlier
    // process with the same id may have left.
    const auto folder =
        std::filesystem::temp_directory_path() / ("kovrex-bench-conferir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder / "sat");
    ::setenv("KOVREX_SAT_ESTADO", (folder / "sat").c_str(), 1);

    const std::string library = program + "/libsat.so";
    EmulatorLibrary lib;
    if (!loadEmulator(library, lib) || !activateAndLink(lib))
        return 1;
    const Call2 enviar = lib.enviar;
    std::string code = "12345678";

    // The most observations that keep the emitted sale within the device's 1 500 KB.
    std::string emittedBase64;
    // Binary search over the note count, which works because more notes always make a longer
    // document. The first probe is 2500; acceptance moves low to 2501, a size refusal moves high
    // to 2499. The 5001 candidates need at most 13 probes, each with a new session number starting
    // at 4.
    int low = 0, high = 5000, session = 3;
    while (low <= high) {
        const int notes = (low + high) / 2;
        std::string document = sale(notes);
        const char *answer = enviar(++session, code.data(), document.data());
        // The answer is copied into a string at once; a null one becomes empty and ends in the
        // refusal branch below.
        const std::string text = answer != nullptr ? answer : "";
        // The match must be at index 6, right after a six-character first field, so the same
        // digits further along the answer do not count.
        if (text.find("|06000|") == 6) {
            std::size_t from = 0;
            // Steps past six bars to the start of the seventh field, which holds the emitted sale
            // in Base64. Each later acceptance has more notes than the one before, so overwriting
            // leaves the largest.
            for (int field = 0; field < 6; ++field)
                from = text.find('|', from) + 1;
            emittedBase64 = text.substr(from, text.find('|', from) - from);
            low = notes + 1;
        } else if (text.find("|06005|") == 6) {
            high = notes - 1;
        } else {
            std::fprintf(stderr, "venda recusada: %.300s\n", text.c_str());
            return 1;
        }
    }
    const std::string emitted = base64Decode(emittedBase64);
    const std::string file = (folder / "Resp_venda-grande.xml").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // another process opens it.
    std::ofstream(file, std::ios::binary) << emitted;
    const std::string authority = (folder / "sat" / "ac-sat.pem").string();

    const std::vector<std::string> conferir{program + "/kovrex-cli", "conferir", file, "--ac", authority};
    // The --id-attr option declares Id on infCFe as an XML ID, which lets xmlsec1 resolve a
    // signature reference to that element.
    const std::vector<std::string> xmlsec{"xmlsec1", "--verify", "--id-attr:Id", "infCFe", "--trusted-pem",
                                          authority, file};
    Figures ours, theirs;
    double warm = 0;
    // One untimed run of each brings programs and files into the system's cache, so the first
    // measured run does not pay for disk reads.
    runProcess(conferir, warm);
    runProcess(xmlsec, warm);
    const bool ok = measure(conferir, runs, ours) && measure(xmlsec, runs, theirs);
    // The copies have to precede the removal of the folder, and are made even when a measurement
    // failed.
    if (argc > 3) {
        std::filesystem::copy_file(file, std::filesystem::path(argv[3]) / "Resp_venda-grande.xml",
                                   std::filesystem::copy_options::overwrite_existing, error);
        std::filesystem::copy_file(authority, std::filesystem::path(argv[3]) / "ac-sat.pem",
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    std::filesystem::remove_all(folder, error);
    if (!ok)
        return 1;
    std::printf("conferir de uma venda emitida de %.2f MB (%zu bytes), %d execuções de cada processo\n",
                static_cast<double>(emitted.size()) / (1024.0 * 1024.0), emitted.size(), runs);
    std::printf("%-44s %12s %12s\n", "processo", "mediana ms", "menor ms");
    std::printf("%-44s %12.1f %12.1f\n", "kovrex-cli conferir (todos os itens)", ours.median, ours.smallest);
    std::printf("%-44s %12.1f %12.1f\n", "xmlsec1 --verify (só a assinatura)", theirs.median, theirs.smallest);
    // Above 1 means conferir is the slower: medians of 120 and 100 ms print 1.20. The goal is only
    // printed; missing it does not change the exit status.
    std::printf("razão das medianas: %.2f (meta: no máximo 1.20)\n",
                theirs.median > 0 ? ours.median / theirs.median : 0.0);
    return 0;
}
