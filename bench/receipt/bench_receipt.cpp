// The receipt of a sale of 500 items (about 1.5 MB) through kovrex-cli, each run a whole process
// as a point of sale would start it: to PDF (goal: under 0.3 s) and to ESC/POS bytes in a file
// (goal: under 0.1 s); beside them qrencode making a PNG of the same QR code content, the floor
// of any program that starts, encodes and writes. The best and median of a few runs each.
// Usage: bench_receipt [runs]   (default 7)

#include "ReceiptFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One run of a program: its wall time, or a negative one when it failed.
double timed(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitCode() == 0 ? seconds : -1;
}

void report(const char *name, std::vector<double> runs, double goal)
{
    std::sort(runs.begin(), runs.end());
    if (runs.empty() || runs.front() < 0) {
        std::printf("%-34s failed\n", name);
        return;
    }
    const double median = runs[runs.size() / 2];
    if (goal > 0)
        std::printf("%-34s best %7.3f s  median %7.3f s  goal %.1f s %s\n", name, runs.front(), median, goal,
                    median < goal ? "met" : "MISSED");
    else
        std::printf("%-34s best %7.3f s  median %7.3f s\n", name, runs.front(), median);
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dir;
    const QString sale = dir.filePath(u"Resp_venda-500.xml"_s);
    QFile out(sale);
    // The emitted sale of the corpus with 500 items, each padded to a real item's size.
    const QByteArray bytes =
        receipttest::repeatedItems(receipttest::fileBytes(QStringLiteral(KOVREX_BENCH_SALE)), 500, 2400);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return 1;
    out.close();
    const QString cli = QStringLiteral(KOVREX_CLI);
    std::printf("receipt of a 500-item sale (%.2f MB), %d runs each\n", double(bytes.size()) / 1e6, runs);

    QByteArray json;
    if (timed(cli, {u"--json"_s, u"extrato"_s, sale}, &json) < 0)
        return 1;
    const QString qr = QJsonDocument::fromJson(json).object().value(u"qrCode"_s).toArray().first().toString();

    std::vector<double> pdf, escpos, text, qrencode;
    const QString qrencodeProgram = QStandardPaths::findExecutable(u"qrencode"_s);
    for (int i = 0; i < runs; ++i) {
        pdf.push_back(timed(cli, {u"extrato"_s, sale, u"--pdf"_s, dir.filePath(u"extrato.pdf"_s)}));
        escpos.push_back(timed(cli, {u"extrato"_s, sale, u"--escpos"_s, dir.filePath(u"extrato.bin"_s)}));
        text.push_back(timed(cli, {u"extrato"_s, sale, u"--texto"_s}));
        if (!qrencodeProgram.isEmpty())
            qrencode.push_back(timed(qrencodeProgram, {u"-l"_s, u"L"_s, u"-m"_s, u"4"_s, u"-s"_s, u"4"_s, u"-o"_s,
                                                       dir.filePath(u"qr.png"_s), qr}));
    }
    report("kovrex-cli extrato --pdf", pdf, 0.3);
    report("kovrex-cli extrato --escpos", escpos, 0.1);
    report("kovrex-cli extrato --texto", text, 0);
    if (qrencode.empty())
        std::printf("%-34s not installed\n", "qrencode (same QR code, PNG)");
    else
        report("qrencode (same QR code, PNG)", qrencode, 0);
    std::printf("PDF %lld bytes, ESC/POS %lld bytes\n", QFile(dir.filePath(u"extrato.pdf"_s)).size(),
                QFile(dir.filePath(u"extrato.bin"_s)).size());
    return 0;
}
