// The check of an emitted document ("Conferir"): any bytes, read as the document (and, by the
// selector, as the sale of a cancellation too), give a refusal with its reason or a list of checks
// each with a reason; nothing is fetched, expanded or read beyond the bytes and the schemas.

#include "FuzzInput.h"

#include "verification/DocumentVerifier.h"

#include <cstdio>
#include <cstdlib>

using namespace kovrex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    const QList<QByteArray> fields = input.fields(2);
    verification::VerificationOptions options;
    if (input.selector() & 1)
        options.programFolder = QStringLiteral(KOVREX_DATA_DIR);
    if (input.selector() & 2)
        options.sale = fields.at(1);
    const verification::VerificationResult result = verification::DocumentVerifier::verify(fields.at(0), options);
    if (result.refused() != result.checks.isEmpty()) {
        std::fprintf(stderr, "a refusal with checks, or neither\n");
        std::abort();
    }
    for (const verification::VerificationCheck &check : result.checks) {
        if (check.reason.isEmpty()) {
            std::fprintf(stderr, "a check without its reason\n");
            std::abort();
        }
    }
    return 0;
}
