#include "app/SatLibrary.h"

#include "app/VersionInfoReader.h"
#include "base/OsError.h"

#include <QDir>

#include <cerrno>

#if defined(_WIN32)
#include "base/WindowsError.h"

#include <windows.h>
#else
#include <QFile>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/sysmacros.h>
#endif
#endif

namespace kovrex {

namespace {

#if !defined(_WIN32)
// Whether the object `module` was mapped from the file open as `fd` (same device and inode).
bool mapsCheckedFile(void *module, int fd)
{
    struct stat checked = {};
    link_map *map = nullptr;
    if (::fstat(fd, &checked) != 0 || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return false;
#if defined(__linux__)
    // The mapping that holds the object's dynamic section names its file's device and inode.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const auto address = reinterpret_cast<quintptr>(map->l_ld);
    // Read to its end: the file reports no size.
    const QByteArray lines = maps.readAll();
    for (const QByteArray &line : lines.split('\n')) {
        // "start-end perms offset major:minor inode path"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool ok = range.size() == 2;
        const quintptr start = ok ? range[0].toULongLong(&ok, 16) : 0;
        const quintptr end = ok ? range[1].toULongLong(&ok, 16) : 0;
        if (!ok || address < start || address >= end)
            continue;
        const QList<QByteArray> device = fields[3].split(':');
        bool majorOk = false;
        bool minorOk = false;
        bool inodeOk = false;
        const unsigned deviceMajor = device.value(0).toUInt(&majorOk, 16);
        const unsigned deviceMinor = device.value(1).toUInt(&minorOk, 16);
        const quint64 inode = fields[4].toULongLong(&inodeOk);
        return majorOk && minorOk && inodeOk && deviceMajor == major(checked.st_dev) &&
               deviceMinor == minor(checked.st_dev) && inode == quint64(checked.st_ino);
    }
    return false;
#else
    struct stat mapped = {};
    return map->l_name && ::stat(map->l_name, &mapped) == 0 && mapped.st_dev == checked.st_dev &&
           mapped.st_ino == checked.st_ino;
#endif
}
#endif

} // namespace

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
    // The full path in the program folder: a path with a separator is never searched for (no
    // search path, no hardware-capability subfolder), and the library is known by its real name,
    // so that what it finds through $ORIGIN or its own address (dladdr) lies beside it. What was
    // mapped is then proved to be the file that was checked.
    const QByteArray path = QFile::encodeName(m_file->path());
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *error = dlerror();
        m_error = error ? QString::fromLocal8Bit(error) : QString();
    } else if (!mapsCheckedFile(module, m_file->descriptor())) {
        dlclose(module);
        module = nullptr;
        m_error = QStringLiteral("o arquivo carregado não é o arquivo verificado: %1 foi trocado durante a carga")
                      .arg(m_file->path());
    } else {
        // Never unloaded, for as long as the process runs.
        static_cast<void>(dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE | RTLD_NOLOAD));
    }
    m_module = module;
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
