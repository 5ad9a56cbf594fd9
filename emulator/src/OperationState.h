#pragma once

namespace kovrex::sat {

// The block state of the device as the tax authority sets it; the value is ESTADO_OPERACAO of the
// status report, the names are the ones the report shows for it.
enum class OperationState {
    Desbloqueado = 0,
    BloqueioSefaz = 1,
    BloqueioContribuinte = 2,
    BloqueioAutonomo = 3,
    BloqueioParaDesativacao = 4,
};

} // namespace kovrex::sat
