// Four of the device emulator's entry points that read the caller's texts (a sale, a cancellation,
// a network configuration, the signature of the software house), on an activated device. Every
// answer must be UTF-8 and start with the session and the function's code.

#include "FuzzInput.h"

#include "sat.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kCode[] = "12345678";
constexpr char kTaxpayerCnpj[] = "24680135000103";
constexpr char kLink[] = "1671611400017224680135000103";
constexpr char kSignature[] = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";

QByteArray owned(const QByteArray &bytes)
{
    QByteArray copy(bytes.constData(), bytes.size());
    return copy; // NUL-terminated, and writable as the entry points' char * asks
}

void check(const char *answer, const char *code)
{
    if (!answer)
        std::abort();
    const QByteArray text(answer);
    if (QString::fromUtf8(text).toUtf8() != text) {
        std::fprintf(stderr, "answer is not UTF-8: %s\n", text.left(200).toHex().constData());
        std::abort();
    }
    if (text.mid(7, 2) != code) {
        std::fprintf(stderr, "answer of another function: %s\n", text.left(200).constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir state;
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(state.path()));
    QByteArray latency("Latencia"), zero("0");
    SetDriver(latency.data(), zero.data());
    QByteArray code(kCode), cnpj(kTaxpayerCnpj), link(kLink), signature(kSignature);
    AtivarSAT(1, 1, code.data(), cnpj.data(), 35);
    AssociarAssinatura(2, code.data(), link.data(), signature.data());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kovrex::fuzz::FuzzInput input(data, size);
    QByteArray code(kCode);
    const QList<QByteArray> fields = input.fields(2);
    QByteArray first = owned(fields[0]);
    QByteArray second = owned(fields[1]);
    QByteArray whole = owned(input.rest());
    switch (input.selector() % 4) {
    case 0: check(EnviarDadosVenda(100, code.data(), whole.data()), "06"); break;
    case 1: check(CancelarUltimaVenda(101, code.data(), first.data(), second.data()), "07"); break;
    case 2: check(ConfigurarInterfaceDeRede(102, code.data(), whole.data()), "12"); break;
    default: check(AssociarAssinatura(103, code.data(), first.data(), second.data()), "13"); break;
    }
    return 0;
}
