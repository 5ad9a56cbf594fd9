#pragma once

// Private to src/verification.

#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

namespace kovrex::verification {

// The amounts of an emitted sale against one another, with the rule of Amounts: each item's vProd
// against qCom × vUnCom and vItem against its parts, the subtotal's discount or surcharge against
// its apportionment over the items, the totals of ICMSTot (goods) and ISSQNtot (services) against
// the items, vCFe against the items' vItem and vTroco against the payments. A difference names the
// item, the element and both values.
class SaleArithmetic
{
public:
    static VerificationCheck run(const ParsedDocument &document);
};

} // namespace kovrex::verification
