/*
 * Runs the extrato command on sample sale and cancellation documents and checks its exit status,
 * its output and the files it writes. A test puts its input into a CliFolder of its own, runs the
 * command with names relative to that folder, and inspects the CliRun that comes back. The exit
 * status is the contract: 0 for a receipt drawn in full, 1 for one drawn with something missing, 2
 * for a refusal. Text or JSON goes to standard output, while pictures and printer data go to a
 * named file and leave it empty. Messages are looked for on standard error.
 */
#include "CliTestSupport.h"
#include "Corpus.h"
#include "ReceiptFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;

namespace {

QByteArray corpusFile(const QString &name)
{
    return receipttest::fileBytes(QDir(kovrex::test::corpusDir()).filePath(name));
}

// Creates the parent folders first, so a name such as Retornos/Resp_venda.xml works in a new
// folder. The result of mkpath is not looked at because open fails next if the folder is not
// there; comparing the sizes catches a short write.
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// kovrex-cli extrato in a program folder without any device library.
class TstReceiptCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there.
    void widths_data();
    void widths();
    void summary();
    void cancellationFindsTheSaleInRetornos();
    void missingFieldsExitOne();
    void pictures();
    void escposToAFile();
    void json();
    void refusedExitTwo_data();
    void refusedExitTwo();
};

void TstReceiptCli::widths_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("columns");
    // Without options the paper counts as 80 mm with 48 columns; 58 mm alone brings the default
    // down to 32.
    QTest::newRow("default") << QStringList{} << 48;
    QTest::newRow("80 mm, 64") << QStringList{u"--colunas"_s, u"64"_s} << 64;
    QTest::newRow("58 mm") << QStringList{u"--largura"_s, u"58"_s} << 32;
    // --texto asks for what is also the default output, so this row passes the same checks as the
    // others.
    QTest::newRow("58 mm, 42") << QStringList{u"--largura"_s, u"58"_s, u"--colunas"_s, u"42"_s, u"--texto"_s} << 42;
}

void TstReceiptCli::widths()
{
#if !defined(KOVREX_RECEIPT_SYMBOLS)
    QSKIP("this build draws the receipt without its barcodes and QR codes (no zint, no libqrencode)");
#endif
    QFETCH(QStringList, options);
    QFETCH(int, columns);
    CliFolder folder;
    QVERIFY(folder.isReady());
    QVERIFY(write(folder.filePath(u"venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    const CliRun run = folder.run(QStringList{u"extrato"_s, u"venda.xml"_s} + options);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QStringList lines = run.outLines();
    QVERIFY(lines.size() > 30);
    // size() counts characters of the decoded text, not UTF-8 bytes: the Ô of ELETRÔNICO takes one
    // column, not two.
    for (const QString &line : lines)
        QVERIFY2(line.size() <= columns, qPrintable(line));
    const QString text = run.outLines().join(u'\n');
    QVERIFY(text.contains(u"CUPOM FISCAL ELETRÔNICO - SAT"_s));
    QVERIFY(text.contains(u"CAFE TORRADO 500 G"_s));
    // The 44 digits in groups of four take 44 + 10 = 54 characters, too long for 32, 42 or 48
    // columns. simplified() turns line breaks and padding into single spaces, so a key that wraps
    // still matches.
    QVERIFY(text.simplified().contains(u"3526 1213 5792 4600 0020 5990 0012 3450 0000 1474 9375"_s));
    // The label takes 8 characters and the amount 5, so columns - 13 spaces fill the line exactly:
    // 35 of them at 48 columns, 19 at 32. The amount must end in the last column.
    QVERIFY(lines.contains(u"TOTAL R$"_s + QString(columns - 13, u' ') + u"25,00"_s));
}

void TstReceiptCli::summary()
{
    CliFolder folder;
    QVERIFY(write(folder.filePath(u"venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    const CliRun run = folder.run({u"extrato"_s, u"venda.xml"_s, u"--resumido"_s});
    QCOMPARE(run.exitCode, 0);
    // The summary leaves out the items but keeps the total, so both halves are needed: an empty
    // output would pass the first check alone.
    QVERIFY(!run.out.contains("CAFE TORRADO"));
    QVERIFY(run.out.contains("TOTAL R$"));
}

void TstReceiptCli::cancellationFindsTheSaleInRetornos()
{
#if !defined(KOVREX_RECEIPT_SYMBOLS)
    QSKIP("this build draws the receipt without its barcodes and QR codes (no zint, no libqrencode)");
#endif
    CliFolder folder;
    // The sale and the cancellation go into different folders, so the sale cannot be found merely
    // by looking beside the document given.
    QVERIFY(write(folder.filePath(u"Retornos/Resp_venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(write(folder.filePath(u"outra/RespCanc_venda.xml"_s), corpusFile(u"emitted-cancellation-08.xml"_s)));
    const CliRun run = folder.run({u"extrato"_s, u"outra/RespCanc_venda.xml"_s, u"--verbose"_s});
    QCOMPARE(run.exitCode, 0);
    // --verbose is what makes a successful run name the sale it picked; the widths test expects
    // standard error to stay empty without it.
    QVERIFY2(run.err.contains("Resp_venda.xml"), run.err.constData());
    const QString text = QString::fromUtf8(run.out).simplified();
    QVERIFY(text.contains(u"3526 1213 5792 4600 0020 5990 0012 3450 0000 1474 9375"_s));
    QVERIFY(text.contains(u"3526 1213 5792 4600 0020 5990 0012 3450 0000 2282 0377"_s));
    // One code for the sale and one for its cancellation; in text output a code is shown by this
    // placeholder.
    QCOMPARE(run.out.count("[QR Code]"), 2);
    QVERIFY(folder.files().contains(u"outra/RespCanc_venda.xml"_s));

    // Without it the cancellation's own part is drawn and the exit status says something is missing.
    QVERIFY(QFile::remove(folder.filePath(u"Retornos/Resp_venda.xml"_s)));
    const CliRun alone = folder.run({u"extrato"_s, u"outra/RespCanc_venda.xml"_s});
    // The same command now ends with 1 instead of 0, and one placeholder is left of the two, that
    // of the cancellation itself.
    QCOMPARE(alone.exitCode, 1);
    QCOMPARE(alone.out.count("[QR Code]"), 1);
    QVERIFY(alone.err.contains("não encontrada"));
}

void TstReceiptCli::missingFieldsExitOne()
{
    QByteArray bytes = corpusFile(u"emitted-sale-08.xml"_s);
    // The replacement must match the sample byte for byte. If the sample's serial number changes,
    // nothing is removed, the run ends with 0 and the next check fails.
    bytes.replace("<nserieSAT>900012345</nserieSAT>", "");
    CliFolder folder;
    QVERIFY(write(folder.filePath(u"venda.xml"_s), bytes));
    const CliRun run = folder.run({u"extrato"_s, u"venda.xml"_s});
    QCOMPARE(run.exitCode, 1);
    // The missing field is named by its path below the document's root, on a line of its own, and
    // the receipt is still drawn down to its total.
    QVERIFY(run.errLines().contains(u"erro: campo ausente: ide/nserieSAT"_s));
    QVERIFY(run.out.contains("TOTAL R$"));
}

void TstReceiptCli::pictures()
{
    CliFolder folder;
    QVERIFY(write(folder.filePath(u"venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    const CliRun png = folder.run({u"extrato"_s, u"venda.xml"_s, u"--largura"_s, u"58"_s, u"--png"_s, u"e.png"_s});
    QCOMPARE(png.exitCode, 0);
    QVERIFY(png.out.isEmpty());
    QFile image(folder.filePath(u"e.png"_s));
    QVERIFY(image.open(QIODevice::ReadOnly));
    // The eight bytes every PNG file starts with; a PDF is recognised below by its first five.
    QVERIFY(image.read(8) == "\x89PNG\r\n\x1a\n");
    const CliRun pdf = folder.run({u"extrato"_s, u"venda.xml"_s, u"--pdf"_s, u"e.pdf"_s, u"--qr-nivel"_s, u"m"_s});
    QCOMPARE(pdf.exitCode, 0);
    QFile document(folder.filePath(u"e.pdf"_s));
    QVERIFY(document.open(QIODevice::ReadOnly));
    QVERIFY(document.read(5) == "%PDF-");
    // A target that cannot be written is named; nothing is left behind.
    const CliRun refused = folder.run({u"extrato"_s, u"venda.xml"_s, u"--pdf"_s, u"falta/e.pdf"_s});
    // The folder falta does not exist, and the command must refuse instead of creating it.
    QCOMPARE(refused.exitCode, 2);
    QVERIFY(refused.err.contains("falta/e.pdf"));
    QVERIFY(!folder.files().contains(u"falta/e.pdf"_s));
}

void TstReceiptCli::escposToAFile()
{
    CliFolder folder;
    QVERIFY(write(folder.filePath(u"venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    const CliRun run = folder.run({u"extrato"_s, u"venda.xml"_s, u"--escpos"_s, u"extrato.bin"_s,
                                   u"--pagina-de-codigo"_s, u"wpc1252"_s, u"--sem-corte"_s, u"--verbose"_s});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QFile file(folder.filePath(u"extrato.bin"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // ESC @ resets the printer and ESC t 16 selects the character table, so both must come before
    // any text or the accents would be printed from another table.
    QVERIFY(bytes.startsWith("\x1b@\x1bt\x10"));
    // In Windows-1252 the Ô is the single byte D4; left in UTF-8 it would be the two bytes C3 94.
    QVERIFY(bytes.contains("ELETR\xd4NICO"));
    // GS V is the paper cut, which --sem-corte must keep out of the data.
    QVERIFY(!bytes.contains("\x1dV"));
    // The count reported has to agree with the size of the file, so a message written before the
    // last bytes were would show up here.
    QVERIFY(run.err.contains(QByteArray::number(bytes.size()) + " bytes enviados para extrato.bin"));

    // The whole receipt as a picture; a refused connection is no receipt printed.
    const CliRun picture = folder.run(
        {u"extrato"_s, u"venda.xml"_s, u"--largura"_s, u"58"_s, u"--escpos"_s, u"imagem.bin"_s, u"--imagem-inteira"_s});
    QCOMPARE(picture.exitCode, 0);
    QFile raster(folder.filePath(u"imagem.bin"_s));
    QVERIFY(raster.open(QIODevice::ReadOnly));
    QVERIFY(raster.readAll().contains("\x1dv0\x00\x30\x00"));
    const CliRun refused = folder.run({u"extrato"_s, u"venda.xml"_s, u"--escpos"_s, u"127.0.0.1:1"_s});
    // The form host:port makes this a network target instead of a file name. The exit status is
    // the same whether the build can reach network printers or not; just the message differs.
    QCOMPARE(refused.exitCode, 2);
#if defined(KOVREX_PRINTER_NETWORK)
    QVERIFY2(refused.err.contains("127.0.0.1:1: sem conexão"), refused.err.constData());
#else
    QVERIFY2(refused.err.contains("127.0.0.1:1: esta compilação do Kovrex não envia a impressoras de rede"),
             refused.err.constData());
#endif
}

void TstReceiptCli::json()
{
    CliFolder folder;
    QVERIFY(write(folder.filePath(u"trabalho/Retornos/Resp_venda.xml"_s), corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(write(folder.filePath(u"RespCanc_venda.xml"_s), corpusFile(u"emitted-cancellation-08.xml"_s)));
    // The cancelled sale is looked for in the work folder's Retornos too.
    const CliRun run = folder.run({u"--json"_s, u"--pasta-trabalho"_s, folder.filePath(u"trabalho"_s), u"extrato"_s,
                                   u"RespCanc_venda.xml"_s, u"--largura=58"_s});
    // The 0 also shows that the sale was found, since a cancellation without its sale ends with 1.
    QCOMPARE(run.exitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(report.value(u"comando"_s).toString(), u"extrato"_s);
    QCOMPARE(report.value(u"tipo"_s).toString(), u"cancelamento"_s);
    // The key reported is the cancellation's own, ending in 22820377; the sale's ends in 14749375.
    QCOMPARE(report.value(u"chave"_s).toString(), u"35261213579246000020599000123450000022820377"_s);
    QVERIFY(report.value(u"vendaCancelada"_s).toString().endsWith(u"Resp_venda.xml"_s));
    QCOMPARE(report.value(u"qrCode"_s).toArray().size(), 2);
    // The option was written as --largura=58, in one word, and must give the same 32 columns as
    // the two-word form.
    QCOMPARE(report.value(u"colunas"_s).toInt(), 32);
    QVERIFY(report.value(u"camposAusentes"_s).toArray().isEmpty());
    // The heading is exactly 32 characters long, so at this width it fills its line and can be
    // compared without padding.
    QVERIFY(report.value(u"texto"_s).toArray().contains(u"DADOS DO CUPOM FISCAL ELETRÔNICO"_s));
}

void TstReceiptCli::refusedExitTwo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    // A fragment that standard error must contain, so that a run refused for some other reason
    // does not pass.
    QTest::addColumn<QString>("said");
    const QByteArray sale = corpusFile(u"emitted-sale-08.xml"_s);
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE CFe [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CFe>&e;</CFe>")
                             << QStringList{} << u"DOCTYPE"_s;
    QTest::newRow("other root") << QByteArray("<nota/>") << QStringList{} << u"nota"_s;
    QTest::newRow("width") << sale << QStringList{u"--largura"_s, u"76"_s} << u"--largura"_s;
    // 48 columns are the default of 80 mm paper but are refused on 58 mm: the count is checked
    // against the paper, not alone.
    QTest::newRow("columns") << sale << QStringList{u"--largura"_s, u"58"_s, u"--colunas"_s, u"48"_s} << u"--colunas"_s;
    // doc.xml is the name under which the row's own bytes are saved, so the document is given as
    // its own cancelled sale.
    QTest::newRow("sale with a sale") << sale << QStringList{u"--venda"_s, u"doc.xml"_s} << u"é uma venda"_s;
    // Empty bytes tell the test not to write doc.xml at all.
    QTest::newRow("missing file") << QByteArray() << QStringList{} << u"não existe"_s;
    QTest::newRow("two outputs") << sale << QStringList{u"--png"_s, u"a.png"_s, u"--pdf"_s, u"a.pdf"_s}
                                 << u"uma saída só"_s;
    // The level accepted in the pictures test is m; H is turned down and the option is named.
    QTest::newRow("QR level") << sale << QStringList{u"--qr-nivel"_s, u"H"_s} << u"--qr-nivel"_s;
    QTest::newRow("code page") << sale << QStringList{u"--escpos"_s, u"x.bin"_s, u"--pagina-de-codigo"_s, u"utf8"_s}
                               << u"--pagina-de-codigo"_s;
    QTest::newRow("printer option without --escpos") << sale << QStringList{u"--sem-corte"_s} << u"só com --escpos"_s;
    // The space makes the queue name invalid, so what follows it is not taken as an option for the
    // print command.
    QTest::newRow("CUPS queue with options")
        << sale << QStringList{u"--escpos"_s, u"cups:a -o b"_s} << u"fila do CUPS inválida"_s;
}

void TstReceiptCli::refusedExitTwo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    CliFolder folder;
    if (!bytes.isEmpty())
        QVERIFY(write(folder.filePath(u"doc.xml"_s), bytes));
    const CliRun run = folder.run(QStringList{u"extrato"_s, u"doc.xml"_s} + options);
    QCOMPARE(run.exitCode, 2);
    // A refusal must come before any output, so a caller that redirects standard output never gets
    // part of a receipt.
    QVERIFY(run.out.isEmpty());
    QVERIFY2(QString::fromUtf8(run.err).contains(said), run.err.constData());
}

// No window system is needed, as the command line program is run and just its results are read.
// The moc include below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstReceiptCli)
#include "tst_receipt_cli.moc"
