#pragma once

#include "Emission.h"
#include "Rejection.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kovrex::sat {

class XmlTree;

// The check stage of a sale whose structure passed the input rules: the rules that need no amount.
class SaleChecks
{
public:
    // The link to the application's software house, the issuer, the buyer (of the sale's infCFe).
    static std::optional<Rejection> parties(const XmlTree &inf, const EmissionContext &context);
    // One item at position (from 1): its numbering, the number of its observations (CEST travels
    // as one). The compute stage checks each item just before it computes the item's values, so
    // that the first fault in document order is the one answered.
    static std::optional<Rejection> item(const XmlTree &det, std::size_t position);
};

} // namespace kovrex::sat
