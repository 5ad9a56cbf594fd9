/*
 * Reads a destination typed as text into a target and turns a target back into text for messages.
 * The forms are tried in a fixed order: the "cups:" prefix, then a network address, then a file
 * path for whatever is left.
 */
#include "receiptprinter/PrinterTarget.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

std::optional<PrinterTarget> PrinterTarget::parse(const QString &text, QString *error)
{
    PrinterTarget target;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *error = u"falta o destino da impressão"_s;
        return std::nullopt;
    }
    if (t.startsWith(u"cups:"_s)) {
        target.kind = Kind::Cups;
        target.queue = t.mid(5);
        // A queue name is a printer name: no blanks, slashes or options.
        static const QRegularExpression queue(u"^[A-Za-z0-9_.@-]{1,127}$"_s);
        if (!queue.match(target.queue).hasMatch()) {
            *error = u"fila do CUPS inválida: \"%1\""_s.arg(target.queue);
            return std::nullopt;
        }
        return target;
    }
    QString network = t.startsWith(u"tcp:"_s) ? t.mid(4) : QString();
    static const QRegularExpression hostPort(u"^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9][A-Za-z0-9.-]*):(\\d*)$"_s);
    static const QRegularExpression hostOnly(u"^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9][A-Za-z0-9.-]*)$"_s);
    QRegularExpressionMatch match = hostPort.match(network.isEmpty() ? t : network);
    // Only the "tcp:" prefix lets a host stand without a colon: "tcp:printer" is a host on the
    // default port, while plain "printer" ends up as a file name.
    if (!network.isEmpty() && !match.hasMatch()) {
        const QRegularExpressionMatch plain = hostOnly.match(network);
        if (plain.hasMatch()) {
            target.kind = Kind::Network;
            target.host = plain.captured(1);
            return target;
        }
    }
    if (match.hasMatch() && !t.contains(u'/')) {
        target.kind = Kind::Network;
        target.host = match.captured(1);
        // The host is kept without brackets, so "[::1]:9100" gives "::1"; describe() puts them
        // back.
        if (target.host.startsWith(u'['))
            target.host = target.host.mid(1, target.host.size() - 2);
        // No digits after the colon leave the port at 9100.
        if (!match.captured(2).isEmpty()) {
            bool ok = false;
            const uint port = match.captured(2).toUInt(&ok);
            // toUInt() fails on a number too large for it; 0 and 70000 convert but are refused
            // here.
            if (!ok || port == 0 || port > 65535) {
                *error = u"porta inválida: %1"_s.arg(match.captured(2));
                return std::nullopt;
            }
            target.port = quint16(port);
        }
        return target;
    }
    // With the prefix the text was meant as an address, so it is an error and not a file name.
    if (!network.isEmpty()) {
        *error = u"endereço de rede inválido: \"%1\""_s.arg(network);
        return std::nullopt;
    }
    // Whether the path exists is not checked here.
    target.kind = Kind::File;
    target.path = t;
    return target;
}

QString PrinterTarget::describe() const
{
    switch (kind) {
    case Kind::File: return path;
    case Kind::Cups: return u"fila %1 do CUPS"_s.arg(queue);
    // The brackets keep an IPv6 host's colons apart from the port's.
    case Kind::Network: return u"%1:%2"_s.arg(host.contains(u':') ? u'[' + host + u']' : host).arg(port);
    }
    return {};
}

} // namespace kovrex::receipt
