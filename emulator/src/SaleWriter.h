#pragma once

#include "Emission.h"
#include "EmissionParts.h"

#include <string>

namespace kovrex::sat {

class XmlTree;
struct SaleValues;

// The write stage of a sale: the emitted infCFe, from the application's document and the values
// the device computed for it (not yet signed). Throws amount::OutOfRange for an amount beyond the
// layout's limits.
class SaleWriter
{
public:
    static std::string write(const XmlTree &inf, const SaleValues &values, const EmissionContext &context,
                             const EmissionParts::Identity &identity);
};

} // namespace kovrex::sat
