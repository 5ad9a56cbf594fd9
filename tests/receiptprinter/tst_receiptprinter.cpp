/*
 * Checks how a printer target is read from text and how bytes are sent to a network printer, a
 * device, a file or a CUPS queue. Text goes through PrinterTarget::parse, and the target is then
 * given to PrinterSender::send, which returns false and fills an error text when the bytes did not
 * get through. Several tests fill in a PrinterTarget by hand to reach one kind directly. The
 * network test plays the printer itself, with a small server on another thread that is joined
 * before its data is read.
 */
#include "receiptprinter/PrinterSender.h"
#include "receiptprinter/PrinterTarget.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <future>

using namespace Qt::StringLiterals;
using namespace kovrex::receipt;

namespace {

// A printer on loopback, on a thread of its own: it takes one connection and keeps what it reads
// until the other side closes.
class LoopbackPrinter
{
public:
    LoopbackPrinter()
    {
        std::promise<quint16> listening;
        // The future is taken before the promise moves into the thread. Through it port() waits
        // until the server is listening, so a sender cannot connect too early.
        m_port = listening.get_future();
        // The lambda is mutable because setting the promise changes it. The server and its socket
        // are created inside the thread since Qt sockets belong to the thread that made them.
        m_thread.reset(QThread::create([this, promise = std::move(listening)]() mutable {
            QTcpServer server;
            // Port 0 lets the system choose a free one. A failure is passed on as port 0, so that
            // port() returns instead of waiting for ever.
            if (!server.listen(QHostAddress::LocalHost, 0)) {
                promise.set_value(0);
                return;
            }
            promise.set_value(server.serverPort());
            if (!server.waitForNewConnection(15000))
                return;
            QTcpSocket *socket = server.nextPendingConnection();
            // Data can still be buffered after the sender has closed, so the loop goes on until
            // the connection is gone and the buffer is empty.
            while (socket->state() == QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0) {
                if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(15000))
                    break;
                m_received += socket->readAll();
            }
            m_received += socket->readAll();
        }));
        m_thread->start();
    }
    // A std::future gives its value once, so call this once and keep the result.
    quint16 port() { return m_port.get(); }
    // Call it after sending: the thread ends when the sender closes the connection. Waiting for
    // that end is what lets the buffer be read without a lock.
    QByteArray received()
    {
        m_thread->wait(20000);
        return m_received;
    }

private:
    std::unique_ptr<QThread> m_thread;
    std::future<quint16> m_port;
    QByteArray m_received;
};

} // namespace

class TstReceiptPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targets_data();
    void targets();
    void networkPrinterGetsEveryByte();
    void refusedConnectionIsSaid();
    void deviceThatTakesNothing();
    void fileWrittenWhole();
    void missingCupsQueue();
};

void TstReceiptPrinter::targets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("described"); // empty: refused
    QTest::newRow("file") << u"extrato.bin"_s << u"extrato.bin"_s;
    QTest::newRow("device") << u"/dev/usb/lp0"_s << u"/dev/usb/lp0"_s;
    QTest::newRow("host and port") << u"impressora.local:9101"_s << u"impressora.local:9101"_s;
    // The colon marks a network target even with no number after it, and 9100 is filled in. A bare
    // host name needs the tcp: prefix, since text without a colon is a file, as in the first row.
    QTest::newRow("address, default port") << u"192.168.0.50:"_s << u"192.168.0.50:9100"_s;
    QTest::newRow("tcp: prefix") << u"tcp:caixa1"_s << u"caixa1:9100"_s;
    QTest::newRow("IPv6") << u"[::1]:9100"_s << u"[::1]:9100"_s;
    QTest::newRow("CUPS queue") << u"cups:termica"_s << u"fila termica do CUPS"_s;
    QTest::newRow("CUPS options smuggled") << u"cups:termica -o x"_s << QString();
    QTest::newRow("CUPS empty") << u"cups:"_s << QString();
    // A port has 16 bits, so 65535 is the highest.
    QTest::newRow("port out of range") << u"host:70000"_s << QString();
    QTest::newRow("nothing") << u"  "_s << QString();
}

void TstReceiptPrinter::targets()
{
    QFETCH(QString, text);
    QFETCH(QString, described);
    QString error;
    const std::optional<PrinterTarget> target = PrinterTarget::parse(text, &error);
    if (described.isEmpty()) {
        QVERIFY(!target);
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(target, qPrintable(error));
    QCOMPARE(target->describe(), described);
}

void TstReceiptPrinter::networkPrinterGetsEveryByte()
{
    LoopbackPrinter printer;
    const quint16 port = printer.port();
    QVERIFY(port != 0);
    QByteArray bytes("\x1b@");
    // The pattern repeats every 251 bytes, which does not divide the usual block sizes. A lost
    // block of 4096 bytes would shift it by 80 and show in the comparison, as 4096 = 16 * 251 +
    // 80.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i % 251));
    QString error;
    const std::optional<PrinterTarget> target = PrinterTarget::parse(u"127.0.0.1:%1"_s.arg(port), &error);
    QVERIFY(target);
    QVERIFY2(PrinterSender::send(bytes, *target, &error), qPrintable(error));
    QCOMPARE(printer.received(), bytes);
}

void TstReceiptPrinter::refusedConnectionIsSaid()
{
    // A port that was free a moment ago: nobody listens there.
    quint16 port = 0;
    {
        // The server closes at the end of this block, which frees its port before the sender tries
        // it.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        port = server.serverPort();
    }
    PrinterTarget target;
    target.kind = PrinterTarget::Kind::Network;
    target.host = u"127.0.0.1"_s;
    target.port = port;
    QString error;
    QVERIFY(!PrinterSender::send("\x1b@", target, &error));
    QVERIFY2(error.startsWith(u"127.0.0.1:%1: sem conexão"_s.arg(port)), qPrintable(error));
}

void TstReceiptPrinter::deviceThatTakesNothing()
{
#if defined(Q_OS_LINUX)
    PrinterTarget full;
    // Writes to /dev/full fail as if the disk were full, while /dev/null takes everything. A
    // device that opens without trouble can therefore still fail later, and that has to be
    // reported.
    full.path = u"/dev/full"_s;
    QString error;
    QVERIFY(!PrinterSender::send(QByteArray(4096, 'x'), full, &error));
    QVERIFY2(error.startsWith(u"/dev/full: "_s) && error.contains(u"não foi impresso"_s), qPrintable(error));
    PrinterTarget null;
    null.path = u"/dev/null"_s;
    QVERIFY2(PrinterSender::send(QByteArray(4096, 'x'), null, &error), qPrintable(error));
#else
    QSKIP("the device files of this test are Linux's");
#endif
}

void TstReceiptPrinter::fileWrittenWhole()
{
    QTemporaryDir dir;
    PrinterTarget target;
    target.path = dir.filePath(u"extrato.bin"_s);
    QString error;
    QVERIFY(PrinterSender::send("abc", target, &error));
    // The second send replaces the contents of the first; appending would leave abc in front.
    QVERIFY(PrinterSender::send("\x1b@novo", target, &error));
    QFile file(target.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\x1b@novo"));
    // The folder falta is not there and send must not create it. The error starts with the path so
    // the user can see which target failed.
    target.path = dir.filePath(u"falta/extrato.bin"_s);
    QVERIFY(!PrinterSender::send("abc", target, &error));
    QVERIFY(error.startsWith(target.path));
}

void TstReceiptPrinter::missingCupsQueue()
{
    PrinterTarget target;
    target.kind = PrinterTarget::Kind::Cups;
    target.queue = u"kovrex-fila-que-nao-existe"_s;
    QString error;
    QVERIFY(!PrinterSender::send("\x1b@", target, &error));
    // The message uses the same wording for a queue as describe() does in the table above.
    QVERIFY2(error.startsWith(u"fila kovrex-fila-que-nao-existe do CUPS"_s), qPrintable(error));
}

QTEST_GUILESS_MAIN(TstReceiptPrinter)
#include "tst_receiptprinter.moc"
