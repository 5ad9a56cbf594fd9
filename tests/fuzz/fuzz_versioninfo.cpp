// The version-record reader: a raw block, or a whole program file read from disk (PE or ELF).

#include "FuzzInput.h"

#include "app/VersionInfoReader.h"
#include "base/OsError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kovrex;

namespace {

QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("input.bin"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    try {
        if (input.selector() & 1) {
            const QString path = scratchFile();
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            file.write(input.rest());
            file.close();
            GetEXEVersionData(path);
        } else {
            versioninfo::parseBlock(input.rest());
        }
    } catch (const OsError &) {
        // A damaged record is refused with the system's error: that is the expected outcome.
    }
    return 0;
}
