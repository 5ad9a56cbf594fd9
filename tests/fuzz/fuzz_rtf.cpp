// The rich-text reader of the help files.

#include "richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Has to come before the application object, which picks its platform plugin when built;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that it outlives this call and serves every input.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    kovrex::readRtf(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), document);
    return 0;
}
