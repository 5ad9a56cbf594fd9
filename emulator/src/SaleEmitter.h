#pragma once

#include "Emission.h"
#include "Rejection.h"

#include <string_view>
#include <variant>

namespace kovrex::sat {

// Checks a sale as the point-of-sale application sends it, computes what the device fills in
// (item values, apportioned discounts, taxes, totals, change, access key, numbers, dates) and
// emits the signed CF-e.
class SaleEmitter
{
public:
    static constexpr std::size_t kMaximumSize = 1500u * 1024u;

    static std::variant<EmittedDocument, Rejection> emit(std::string_view dadosVenda, const EmissionContext &context);
    // True when the software house and signature of a document may be used on this device.
    static bool linkAccepts(const EmissionContext &context, std::string_view cnpj, std::string_view signature);
};

} // namespace kovrex::sat
