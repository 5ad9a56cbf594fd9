#pragma once

#include "DocumentRule.h"

#include <string_view>

namespace kovrex::sat {

// The structure the device accepts from the point-of-sale application.
// The structure, lengths and patterns are those of the published layout; what the layout leaves
// open and the device needs (check digits, the registered taxpayer, the rules of its computation)
// is checked after them.
namespace input {

// The layouts of the input: 0.06 is read as 0.07.
enum class Layout { V007, V008 };
Layout layoutOf(std::string_view versaoDadosEnt);

// CFe of EnviarDadosVenda and TesteFimAFim.
const DocumentRule &sale(Layout layout);
// CFeCanc of CancelarUltimaVenda, in the layout of the sale it cancels.
const DocumentRule &cancellation(Layout layout);

} // namespace input
} // namespace kovrex::sat
