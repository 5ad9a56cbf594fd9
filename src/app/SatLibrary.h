#pragma once

#include "app/TEXEVersionData.h"
#include "base/RegularFile.h"
#include "base/SatEntryPoints.h"

#include <QString>

#include <optional>

namespace kovrex {

// The device maker's library: opened once by its full path in the program folder, its version
// record read from that open file, and loaded under that full path (never a file found by a
// name: no search path, no subfolder), so that what the library finds beside itself ($ORIGIN,
// its own address) is in the program folder. What was mapped is proved to be the checked file;
// another file given the name meanwhile is unloaded and refused. Its entry points are bound by
// exported name; it is never unloaded.
class SatLibrary
{
public:
    // "libsat.so" here, "sat.dll" on Windows.
    static QString fileName();

    // Opens the library file at a full path and reads its version record from the open file.
    // Throws OsError as GetEXEVersionData does; a relative path is refused as a missing file.
    TEXEVersionData open(const QString &fullPath);
    // Loads the file that open() opened: the very file whose version record was read. False when
    // nothing is open, the loader refuses the file, or the file its name named by then was
    // another one (errorString says so).
    bool load();
    // open() and load() in one step; false for a relative path or a missing or unloadable file.
    bool load(const QString &fullPath);

    bool isLoaded() const { return m_module != nullptr; }
    QString errorString() const { return m_error; }

    // Binds the first sixteen entry points; a name the library lacks leaves its slot empty.
    void bindFirstSixteen();
    // Binds ConsultarUltimaSessaoFiscal, which libraries before version 3 lack.
    void bindConsultarUltimaSessaoFiscal();

    const SatEntryPoints &entryPoints() const { return m_entryPoints; }

private:
    template <typename Fn>
    void bind(Fn &slot, const char *name);

    std::optional<RegularFile> m_file;
    void *m_module = nullptr;
    QString m_error;
    SatEntryPoints m_entryPoints;
};

} // namespace kovrex
