#pragma once

#include <string>

namespace kovrex::sat {

// The device's functions with the two-digit code that heads their result codes.
enum class DeviceFunction {
    AtivarSAT = 4,
    ComunicarCertificadoICPBRASIL = 5,
    EnviarDadosVenda = 6,
    CancelarUltimaVenda = 7,
    ConsultarSAT = 8,
    TesteFimAFim = 9,
    ConsultarStatusOperacional = 10,
    ConsultarNumeroSessao = 11,
    ConfigurarInterfaceDeRede = 12,
    AssociarAssinatura = 13,
    AtualizarSoftwareSAT = 14,
    ExtrairLogs = 15,
    BloquearSAT = 16,
    DesbloquearSAT = 17,
    TrocarCodigoDeAtivacao = 18,
    ConsultarUltimaSessaoFiscal = 19,
};

const char *functionName(DeviceFunction function);
// "06" for EnviarDadosVenda
std::string functionCode(DeviceFunction function);
// The functions whose answers carry the four-digit code after the result code.
bool carriesRejectionCode(DeviceFunction function);

} // namespace kovrex::sat
