#pragma once

#include "base/SatEntryPoints.h"

#include <QLibrary>
#include <QString>

namespace kovrex {

// The device maker's library: loaded once by its full path in the program folder, its entry
// points bound by exported name, never unloaded.
class SatLibrary
{
public:
    // "libsat.so" here, "sat.dll" on Windows.
    static QString fileName();

    // Loads the library from a full path. Never by a bare name and never through a search path:
    // a relative path or a missing file is refused without asking the loader.
    bool load(const QString &fullPath);
    bool isLoaded() const { return m_loaded; }
    QString errorString() const { return m_library.errorString(); }

    // Binds the first sixteen entry points; a name the library lacks leaves its slot empty.
    void bindFirstSixteen();
    // Binds ConsultarUltimaSessaoFiscal, which libraries before version 3 lack.
    void bindConsultarUltimaSessaoFiscal();

    const SatEntryPoints &entryPoints() const { return m_entryPoints; }

private:
    template<typename Fn>
    void bind(Fn &slot, const char *name);

    QLibrary m_library;
    bool m_loaded = false;
    SatEntryPoints m_entryPoints;
};

} // namespace kovrex
