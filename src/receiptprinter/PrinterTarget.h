#pragma once

#include <QString>

#include <optional>

namespace kovrex::receipt {

// Where ESC/POS bytes go: a file, a printer's device file (/dev/usb/lp0), a CUPS queue taking raw
// bytes ("cups:FILA", through lp -o raw), or a network printer ("host:porta", raw TCP; "host:" or
// "tcp:host" for port 9100).
struct PrinterTarget
{
    enum class Kind { File, Cups, Network };

    Kind kind = Kind::File;
    QString path;  // the file or device
    QString queue; // the CUPS queue
    QString host;
    quint16 port = 9100;

    // The target a text names; none (and `error` set) for a text that names none.
    static std::optional<PrinterTarget> parse(const QString &text, QString *error);
    // The target as a person reads it in a message.
    QString describe() const;
};

} // namespace kovrex::receipt
