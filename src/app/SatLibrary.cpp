#include "app/SatLibrary.h"

#include <QDir>
#include <QFileInfo>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kovrex {

QString SatLibrary::fileName()
{
#if defined(_WIN32)
    return QStringLiteral("sat.dll");
#else
    return QStringLiteral("libsat.so");
#endif
}

bool SatLibrary::load(const QString &fullPath)
{
    const QFileInfo info(fullPath);
    if (m_loaded || !QDir::isAbsolutePath(fullPath) || !info.isFile())
        return false;
#if defined(_WIN32)
    // No system dialog for a library that cannot be loaded.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
#endif
    m_library.setFileName(info.absoluteFilePath());
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
    m_loaded = m_library.load();
#if defined(_WIN32)
    SetErrorMode(previous);
    SetErrorMode(0);
#endif
    return m_loaded;
}

template<typename Fn>
void SatLibrary::bind(Fn &slot, const char *name)
{
    if (m_loaded)
        slot = reinterpret_cast<Fn>(m_library.resolve(name));
}

void SatLibrary::bindFirstSixteen()
{
    SatEntryPoints &e = m_entryPoints;
    bind(e.ComunicarCertificadoICPBRASIL, "ComunicarCertificadoICPBRASIL");
    bind(e.EnviarDadosVenda, "EnviarDadosVenda");
    bind(e.CancelarUltimaVenda, "CancelarUltimaVenda");
    bind(e.ConsultarSAT, "ConsultarSAT");
    bind(e.TesteFimAFim, "TesteFimAFim");
    bind(e.ConsultarStatusOperacional, "ConsultarStatusOperacional");
    bind(e.ConsultarNumeroSessao, "ConsultarNumeroSessao");
    bind(e.AssociarAssinatura, "AssociarAssinatura");
    bind(e.AtualizarSoftwareSAT, "AtualizarSoftwareSAT");
    bind(e.ExtrairLogs, "ExtrairLogs");
    bind(e.BloquearSAT, "BloquearSAT");
    bind(e.DesbloquearSAT, "DesbloquearSAT");
    bind(e.TrocarCodigoDeAtivacao, "TrocarCodigoDeAtivacao");
    bind(e.ConfigurarInterfaceDeRede, "ConfigurarInterfaceDeRede");
    bind(e.AtivarSAT, "AtivarSAT");
    bind(e.SetDriver, "SetDriver");
}

void SatLibrary::bindConsultarUltimaSessaoFiscal()
{
    bind(m_entryPoints.ConsultarUltimaSessaoFiscal, "ConsultarUltimaSessaoFiscal");
}

} // namespace kovrex
