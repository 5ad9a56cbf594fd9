#include "DeviceFunction.h"

#include "Text.h"

namespace kovrex::sat {

const char *functionName(DeviceFunction function)
{
    switch (function) {
    case DeviceFunction::AtivarSAT: return "AtivarSAT";
    case DeviceFunction::ComunicarCertificadoICPBRASIL: return "ComunicarCertificadoICPBRASIL";
    case DeviceFunction::EnviarDadosVenda: return "EnviarDadosVenda";
    case DeviceFunction::CancelarUltimaVenda: return "CancelarUltimaVenda";
    case DeviceFunction::ConsultarSAT: return "ConsultarSAT";
    case DeviceFunction::TesteFimAFim: return "TesteFimAFim";
    case DeviceFunction::ConsultarStatusOperacional: return "ConsultarStatusOperacional";
    case DeviceFunction::ConsultarNumeroSessao: return "ConsultarNumeroSessao";
    case DeviceFunction::ConfigurarInterfaceDeRede: return "ConfigurarInterfaceDeRede";
    case DeviceFunction::AssociarAssinatura: return "AssociarAssinatura";
    case DeviceFunction::AtualizarSoftwareSAT: return "AtualizarSoftwareSAT";
    case DeviceFunction::ExtrairLogs: return "ExtrairLogs";
    case DeviceFunction::BloquearSAT: return "BloquearSAT";
    case DeviceFunction::DesbloquearSAT: return "DesbloquearSAT";
    case DeviceFunction::TrocarCodigoDeAtivacao: return "TrocarCodigoDeAtivacao";
    case DeviceFunction::ConsultarUltimaSessaoFiscal: return "ConsultarUltimaSessaoFiscal";
    }
    return "?";
}

std::string functionCode(DeviceFunction function)
{
    return zeroPadded(static_cast<int>(function), 2);
}

bool carriesRejectionCode(DeviceFunction function)
{
    return function == DeviceFunction::EnviarDadosVenda || function == DeviceFunction::CancelarUltimaVenda ||
           function == DeviceFunction::AssociarAssinatura;
}

} // namespace kovrex::sat
