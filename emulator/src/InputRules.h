#pragma once

#include "DocumentRule.h"

namespace kovrex::sat {

// The structure the device accepts from the point-of-sale application.
namespace input {

// CFe of EnviarDadosVenda and TesteFimAFim (layouts 0.06, 0.07 and 0.08).
const DocumentRule &sale();
// CFeCanc of CancelarUltimaVenda.
const DocumentRule &cancellation();

} // namespace input
} // namespace kovrex::sat
