/*
 * Hands a finished byte string to a file, a device, a CUPS queue or a network printer, chosen by
 * the target's kind. Each route blocks the caller until the bytes are handed over or it gives up,
 * and reports through the same pair: a bool and an error text. The text is written without a null
 * check, so callers must pass a valid pointer. Whether network printing exists is decided when the
 * program is built.
 */
#include "receiptprinter/PrinterSender.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#if defined(KOVREX_PRINTER_NETWORK)
#include <QTcpSocket>
#endif

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

bool toFile(const QByteArray &bytes, const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // A printer's device file: written as it is, every byte counted.
        QFile device(path);
        // Unbuffered, so that the count write() returns is what the device took and not what Qt
        // stored.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            *error = u"%1: não foi possível abrir o dispositivo (%2)"_s.arg(path, device.errorString());
            return false;
        }
        qsizetype written = 0;
        while (written < bytes.size()) {
            // A device may take part of the bytes: after 1024 of 4096, the next call offers the
            // remaining 3072. A result of 0 counts as failure too, or the loop could run forever.
            const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
            if (n <= 0) {
                *error = u"%1: a impressora aceitou %2 de %3 bytes (%4); o extrato não foi impresso inteiro"_s.arg(path)
                             .arg(written)
                             .arg(bytes.size())
                             .arg(device.errorString());
                return false;
            }
            written += n;
        }
        return true;
    }
    QSaveFile file(path);
    // The order matters: commit() is reached only when every byte was written, otherwise the file
    // at the path is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = u"%1: não foi possível gravar (%2)"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

bool toCups(const QByteArray &bytes, const QString &queue, QString *error)
{
    const QString lp = QStandardPaths::findExecutable(u"lp"_s);
    if (lp.isEmpty()) {
        *error = u"fila %1 do CUPS: o comando lp não está instalado"_s.arg(queue);
        return false;
    }
    QProcess process;
    // The arguments go as a list, without a shell, so the queue name needs no quoting. The final
    // "-" makes lp read the job from its standard input.
    process.start(lp, {u"-d"_s, queue, u"-o"_s, u"raw"_s, u"-t"_s, u"Extrato do CF-e-SAT"_s, u"-"_s});
    if (!process.waitForStarted(5000)) {
        *error = u"fila %1 do CUPS: lp não iniciou (%2)"_s.arg(queue, process.errorString());
        return false;
    }
    process.write(bytes);
    // lp reads until its input ends; left open, it would wait until the timeout below. Bytes still
    // pending are written before the channel closes.
    process.closeWriteChannel();
    // False here also covers a timeout, when lp is still running.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *error = u"fila %1 do CUPS: o extrato não foi aceito (%2)"_s.arg(
            queue, said.isEmpty() ? u"lp terminou com %1"_s.arg(process.exitCode()) : said);
        // After a timeout lp is stopped and waited for, so the QProcess is not destroyed with a
        // live child.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        return false;
    }
    return true;
}

#if !defined(KOVREX_PRINTER_NETWORK)
bool toNetwork(const QByteArray &, const PrinterTarget &target, QString *error)
{
    *error =
        u"%1: esta compilação do Kovrex não envia a impressoras de rede; nada foi impresso"_s.arg(target.describe());
    return false;
}
#else
bool toNetwork(const QByteArray &bytes, const PrinterTarget &target, QString *error)
{
    QTcpSocket socket;
    socket.connectToHost(target.host, target.port);
    if (!socket.waitForConnected(PrinterSender::kNetworkTimeoutMs)) {
        *error = u"%1: sem conexão com a impressora (%2)"_s.arg(target.describe(), socket.errorString());
        return false;
    }
    qsizetype written = 0;
    // write() only queues the bytes in the socket's own buffer; the loop after it is what sends
    // them.
    while (written < bytes.size()) {
        const qint64 n = socket.write(bytes.constData() + written, bytes.size() - written);
        if (n < 0)
            break;
        written += n;
    }
    while (written == bytes.size() && socket.bytesToWrite() > 0) {
        // The limit holds for each wait and not for the whole transfer, so a slow printer that
        // keeps taking bytes is not cut off.
        if (!socket.waitForBytesWritten(PrinterSender::kNetworkTimeoutMs))
            break;
    }
    if (written != bytes.size() || socket.bytesToWrite() > 0) {
        *error = u"%1: a impressora não recebeu o extrato inteiro (%2); não foi impresso"_s.arg(target.describe(),
                                                                                                socket.errorString());
        // Drops what is still queued instead of trying to deliver it while closing.
        socket.abort();
        return false;
    }
    socket.disconnectFromHost();
    // The connection may already be closed at this point, and then there is nothing to wait for.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(PrinterSender::kNetworkTimeoutMs);
    return true;
}
#endif

} // namespace

bool PrinterSender::send(const QByteArray &bytes, const PrinterTarget &target, QString *error)
{
    switch (target.kind) {
    case PrinterTarget::Kind::File: return toFile(bytes, target.path, error);
    case PrinterTarget::Kind::Cups: return toCups(bytes, target.queue, error);
    case PrinterTarget::Kind::Network: return toNetwork(bytes, target, error);
    }
    return false;
}

} // namespace kovrex::receipt
