#pragma once

#include "receiptprinter/PrinterTarget.h"

#include <QByteArray>
#include <QString>

namespace kovrex::receipt {

// Sends ESC/POS bytes to a target, whole or reported as not printed: a file is written through a
// temporary file renamed into place; a device file is opened for writing and must take every
// byte; a CUPS queue gets them through "lp -d FILA -o raw", whose exit status counts; a network
// printer through a TCP connection that must connect, take every byte and close within the time
// allowed. A failure names the target and why.
class PrinterSender
{
public:
    // The longest wait for a network printer to connect or take the bytes, in milliseconds.
    static constexpr int kNetworkTimeoutMs = 10000;

    // False with `error` set (Portuguese) when the bytes could not all be handed over.
    static bool send(const QByteArray &bytes, const PrinterTarget &target, QString *error);
};

} // namespace kovrex::receipt
