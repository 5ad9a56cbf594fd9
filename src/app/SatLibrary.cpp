#include "app/SatLibrary.h"

#include "app/VersionInfoReader.h"
#include "base/OsError.h"

#include <QDir>

#include <cerrno>

#if defined(_WIN32)
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <dlfcn.h>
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

TEXEVersionData SatLibrary::open(const QString &fullPath)
{
    m_file.reset();
    if (!QDir::isAbsolutePath(fullPath))
        throw OsError::fromErrno(ENOENT);
    RegularFile file(fullPath);
    TEXEVersionData version = GetEXEVersionData(file);
    m_file = std::move(file);
    return version;
}

bool SatLibrary::load()
{
    if (m_module || !m_file)
        return false;
#if defined(_WIN32)
    // The file stays open, shared for reading only, until it is loaded: the name cannot be given
    // to another file meanwhile. The full path is loaded and nothing is searched for it; the
    // libraries it needs come from its own folder and the system folder only.
    // No system dialog for a library that cannot be loaded.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    const QString path = QDir::toNativeSeparators(m_file->path());
    HMODULE module = LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        m_error = lastWindowsError().message();
    SetErrorMode(previous);
    SetErrorMode(0);
    m_module = reinterpret_cast<void *>(module);
#else
        // The open file itself, through its descriptor: the loader maps exactly the file whose
        // version record was read, and a path with a separator is never searched for.
#if defined(__linux__)
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(m_file->descriptor());
#else
    const QByteArray path = "/dev/fd/" + QByteArray::number(m_file->descriptor());
#endif
    m_module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_module) {
        const char *error = dlerror();
        m_error = error ? QString::fromLocal8Bit(error) : QString();
    } else {
        // The loader knows the library by that name for as long as the process runs (it is never
        // unloaded), and would answer a later load of the same name with it: the descriptor stays
        // open, so its number never names another file.
        static_cast<void>(m_file->release());
    }
#endif
    m_file.reset();
    return m_module != nullptr;
}

bool SatLibrary::load(const QString &fullPath)
{
    if (m_module)
        return false;
    try {
        open(fullPath);
    } catch (const OsError &) {
        return false;
    }
    return load();
}

template <typename Fn>
void SatLibrary::bind(Fn &slot, const char *name)
{
    if (!m_module)
        return;
#if defined(_WIN32)
    slot = reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_module), name)));
#else
    slot = reinterpret_cast<Fn>(dlsym(m_module, name));
#endif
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
