#pragma once

#include "base/SatEntryPoints.h"

#include <array>

namespace kovrex::test {

// The seventeen entry points of a bound library in the order the device interface lists them,
// for tests that check which of them were bound.
inline std::array<const void *, 17> entryPointAddresses(const SatEntryPoints &e)
{
    return {
        reinterpret_cast<const void *>(e.ComunicarCertificadoICPBRASIL),
        reinterpret_cast<const void *>(e.EnviarDadosVenda),
        reinterpret_cast<const void *>(e.CancelarUltimaVenda),
        reinterpret_cast<const void *>(e.ConsultarSAT),
        reinterpret_cast<const void *>(e.TesteFimAFim),
        reinterpret_cast<const void *>(e.ConsultarStatusOperacional),
        reinterpret_cast<const void *>(e.ConsultarNumeroSessao),
        reinterpret_cast<const void *>(e.AssociarAssinatura),
        reinterpret_cast<const void *>(e.AtualizarSoftwareSAT),
        reinterpret_cast<const void *>(e.ExtrairLogs),
        reinterpret_cast<const void *>(e.BloquearSAT),
        reinterpret_cast<const void *>(e.DesbloquearSAT),
        reinterpret_cast<const void *>(e.TrocarCodigoDeAtivacao),
        reinterpret_cast<const void *>(e.ConfigurarInterfaceDeRede),
        reinterpret_cast<const void *>(e.AtivarSAT),
        reinterpret_cast<const void *>(e.SetDriver),
        reinterpret_cast<const void *>(e.ConsultarUltimaSessaoFiscal),
    };
}

// How many of them are bound.
inline int boundEntryPoints(const SatEntryPoints &e)
{
    int n = 0;
    for (const void *address : entryPointAddresses(e))
        n += address != nullptr;
    return n;
}

} // namespace kovrex::test
