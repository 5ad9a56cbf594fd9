#pragma once

#include "Emission.h"
#include "Rejection.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace kovrex::sat {

// The last sale the device emitted, as far as a cancellation needs it.
struct SaleRecord
{
    std::string key; // 44 digits
    std::string stamp;
    std::int64_t epoch = 0;
    std::string total;
    std::string buyer;
    std::string issuerIm;
    bool cancelled = false;
    std::string layout; // the sale's versaoDadosEnt
};

// Checks a cancellation of the last sale and emits the signed CFeCanc: a new document with its
// own key and number, chCanc holding the sale's key and the sale's date and time.
class CancelEmitter
{
public:
    static std::variant<EmittedDocument, Rejection> emit(std::string_view chave, std::string_view dadosCancelamento,
                                                         const std::optional<SaleRecord> &lastSale,
                                                         std::int64_t deadlineSeconds, const EmissionContext &context);
};

} // namespace kovrex::sat
