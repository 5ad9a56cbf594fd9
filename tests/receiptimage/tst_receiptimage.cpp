/*
 * Draws receipts of sample documents to PNG and PDF and reads the barcodes and QR codes back out
 * of the pictures. A document is loaded, turned into a Receipt, laid out for a paper, and painted;
 * the symbol rectangles of the painter then tell the reader where to look. What is found is
 * compared with what the Receipt itself says it should show. The PDF checks use external poppler
 * tools and are skipped without them, so they come after the checks that need none. Two more tests
 * cover the size of the QR code and receipts longer than one page.
 */
#include "Corpus.h"
#include "ReceiptFixtures.h"
#include "SymbolReader.h"

#include "receipt/EmittedDocument.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptLoader.h"
#include "receiptimage/ReceiptPainter.h"
#include "receiptimage/ReceiptPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kovrex::receipt;
using receipttest::ReadSymbol;

namespace {

QString corpus(const QString &name)
{
    return QDir(kovrex::test::corpusDir()).filePath(name);
}

// The receipt of a corpus document; a cancellation with its sale.
Receipt receiptOf(const QString &name, const ReceiptOptions &options)
{
    const EmittedDocument document = EmittedDocument::load(corpus(name));
    // Every cancellation is paired with the same sample sale, so a cancellation added to the table
    // must be one that cancels that sale.
    if (document.kind() == EmittedDocument::Kind::Cancellation) {
        const EmittedDocument sale = EmittedDocument::load(corpus(u"emitted-sale-08.xml"_s));
        return ReceiptBuilder::cancellation(document, &sale, options);
    }
    return ReceiptBuilder::sale(document, options);
}

// The symbols a receipt must show, top to bottom: per key its two halves (or the whole key), then
// its QR code.
QList<ReadSymbol> expectedSymbols(const Receipt &receipt, bool single)
{
    QList<ReadSymbol> expected;
    // The sale's key comes first on a cancellation. That makes six symbols with split barcodes or
    // four with single ones, against three or two for a sale.
    const QStringList keys = receipt.kind == Receipt::Kind::Cancellation ? QStringList{receipt.saleKey, receipt.key}
                                                                         : QStringList{receipt.key};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (single) {
            expected.append({false, keys.at(i), 0});
        } else {
            // The key has 44 digits, so left(22) and mid(22) give two equal halves. The last
            // member, top, stays 0 because the comparison does not look at it.
            expected.append({false, keys.at(i).left(22), 0});
            expected.append({false, keys.at(i).mid(22), 0});
        }
        // value(i) gives an empty string when there are fewer QR codes than keys, so the mismatch
        // is reported by the comparison instead of stopping the program at an index out of range.
        expected.append({true, receipt.qrContents.value(i), 0});
    }
    return expected;
}

void compareSymbols(const QList<ReadSymbol> &found, const QList<ReadSymbol> &expected)
{
    // The sizes must agree before at(i) is used on both lists. A failed QCOMPARE marks the test as
    // failed but returns from this helper only, so the caller goes on.
    QCOMPARE(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        QCOMPARE(found.at(i).qr, expected.at(i).qr);
        QCOMPARE(found.at(i).text, expected.at(i).text);
    }
}

// Turns the painter's rectangles into top and height pairs in the pixels of a scaled picture.
// Conversion to int cuts off the fraction and the extra row makes up for it: top 101 and height 40
// at scale 1.5 become 151 and 61, which covers 151.5 to 211.5.
QList<QPair<int, int>> bands(const QList<QRect> &rects, double scale)
{
    QList<QPair<int, int>> out;
    for (const QRect &rect : rects)
        out.append({int(rect.top() * scale), int(rect.height() * scale) + 1});
    return out;
}

bool haveTool(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Gives empty output when the program cannot start, takes over a minute or ends with an error, so
// a caller sees the failure as text that is not there.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

class TstReceiptImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void symbolsReadBack_data();
    void symbolsReadBack();
    void qrVersionFollowsContent();
    void longReceiptGoesOnOverPages();
};

void TstReceiptImage::symbolsReadBack_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("millimetres");
    QTest::addColumn<int>("columns");
    // single asks for one barcode with the whole key, levelM for the higher QR error correction
    // level.
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("levelM");
    QTest::newRow("sale, 80 mm") << u"emitted-sale-08.xml"_s << 80 << 48 << false << false;
    QTest::newRow("sale, 80 mm, 64 columns, one barcode") << u"emitted-sale-08.xml"_s << 80 << 64 << true << false;
    QTest::newRow("sale, 58 mm, level M") << u"emitted-sale-08.xml"_s << 58 << 32 << false << true;
    QTest::newRow("cancellation, 80 mm") << u"emitted-cancellation-08.xml"_s << 80 << 48 << false << false;
    QTest::newRow("cancellation, 58 mm, 42 columns") << u"emitted-cancellation-08.xml"_s << 58 << 42 << false << false;
}

void TstReceiptImage::symbolsReadBack()
{
    QFETCH(QString, document);
    QFETCH(int, millimetres);
    QFETCH(int, columns);
    QFETCH(bool, single);
    QFETCH(bool, levelM);
    ReceiptOptions options;
    options.singleBarcode = single;
    options.qrLevelM = levelM;
    const Receipt receipt = receiptOf(document, options);
    QVERIFY(receipt.complete());
    // The result of Paper::of is dereferenced at once, so a new row must use a width and column
    // count that it accepts.
    const ReceiptLayout layout(receipt, *Paper::of(millimetres, columns));
    QVERIFY(layout.notices().isEmpty());
    const ReceiptPainter painter(layout);
    const QList<ReadSymbol> expected = expectedSymbols(receipt, single);

    // Every symbol inside the printable width, and inside the paper.
    const int margin = (painter.width() - layout.paper().dots()) / 2;
    for (const QRect &rect : painter.symbolRects()) {
        QVERIFY(rect.left() >= margin);
        // QRect::right() is the last column inside the rectangle, not the one after it, which is
        // why the comparison is strict.
        QVERIFY(rect.right() < margin + layout.paper().dots());
    }

    // The PNG, as written.
    QTemporaryDir dir;
    QString error;
    const QString png = dir.filePath(u"extrato.png"_s);
    QVERIFY2(ReceiptPicture::writePng(layout, png, &error), qPrintable(error));
    const QImage image(png);
    // These are the paper widths at 203 dots per inch, rounded: 80 / 25.4 * 203 = 639.4 and 58 /
    // 25.4 * 203 = 463.5.
    QCOMPARE(image.width(), millimetres == 80 ? 639 : 464);
    compareSymbols(receipttest::readEachSymbol(image, bands(painter.symbolRects(), 1.0)), expected);
    // Read as a whole, the image holds each QR code.
    QStringList qrs;
    for (const ReadSymbol &symbol : receipttest::readQrCodes(image))
        qrs.append(symbol.text);
    // readQrCodes sorts by position, so this checks the order on paper as well as the contents.
    QCOMPARE(qrs, receipt.qrContents);

    // The PDF: one page of the paper's width, its text and, rendered, its symbols.
    const QString pdf = dir.filePath(u"extrato.pdf"_s);
    QVERIFY2(ReceiptPicture::writePdf(layout, pdf, &error), qPrintable(error));
    if (!haveTool(u"pdftoppm"_s) || !haveTool(u"pdftotext"_s))
        QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
    const QString info = QString::fromUtf8(run(u"pdfinfo"_s, {pdf}));
    QVERIFY2(info.contains(u"Pages:           1"_s), qPrintable(info));
    const QString text = QString::fromUtf8(run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}));
    QVERIFY(text.contains(u"CUPOM FISCAL ELETRÔNICO - SAT"_s));
    QVERIFY(text.contains(u"TOTAL R$"_s));
    QVERIFY(text.contains(u"25,00"_s));
    // The payment and the change are looked for on a sale alone; the checks around this block hold
    // for both kinds.
    if (receipt.kind == Receipt::Kind::Sale) {
        QVERIFY(text.contains(u"Dinheiro"_s));
        QVERIFY(text.contains(u"30,00"_s));
        QVERIFY(text.contains(u"Troco R$"_s));
    }
    // On a cancellation this is the key of the cancelled sale. It is looked for in two pieces
    // because the extracted text need not keep them side by side.
    QVERIFY(text.simplified().contains(u"3526 1213 5792 4600 0020 5990 0012 3450"_s));
    QVERIFY(text.simplified().contains(u"0000 1474 9375"_s));
    // Rendering at 203 dots per inch gives a page of about the PNG's size. With -singlefile the
    // name gets no page number, hence page.png below.
    QVERIFY(QProcess::execute(u"pdftoppm"_s,
                              {u"-r"_s, u"203"_s, u"-png"_s, u"-singlefile"_s, pdf, dir.filePath(u"page"_s)}) == 0);
    const QImage page(dir.filePath(u"page.png"_s));
    QVERIFY(!page.isNull());
    // Two pixels are allowed for rounding between the page size in the PDF and whole pixels.
    QVERIFY(qAbs(page.width() - image.width()) <= 2);
    // The rectangles are in pixels of the PNG, so they are scaled by the ratio of the heights
    // before the page is cut into bands.
    const double scale = double(page.height()) / image.height();
    compareSymbols(receipttest::readEachSymbol(page, bands(painter.symbolRects(), scale)), expected);
}

void TstReceiptImage::qrVersionFollowsContent()
{
    // A longer buyer field (a CNPJ instead of a CPF) and level M make a larger symbol: never a fixed size.
    const Receipt receipt = receiptOf(u"emitted-sale-08.xml"_s, {});
    ReceiptOptions m;
    m.qrLevelM = true;
    const Receipt levelM = receiptOf(u"emitted-sale-08.xml"_s, m);
    const auto qrWidth = [](const Receipt &r) {
        const ReceiptLayout layout(r, Paper::mm80());
        for (const LaidOutLine &line : layout.lines()) {
            if (line.kind == LaidOutLine::Kind::QrCode)
                return line.symbol->width();
        }
        // Without a QR code the width is 0, which the range check below rejects.
        return 0;
    };
    const int l = qrWidth(receipt);
    // A QR code of version v is 17 + 4v modules wide, so 69 to 77 means versions 13 to 15. The
    // range leaves the exact version open while still catching a symbol of the wrong order of
    // size.
    QVERIFY(l >= 69 && l <= 77);
    QVERIFY(qrWidth(levelM) > l);
}

void TstReceiptImage::longReceiptGoesOnOverPages()
{
    // 2000 items: longer than the 200 inches a PDF page may be.
    const QByteArray bytes = receipttest::repeatedItems(receipttest::fileBytes(corpus(u"emitted-sale-08.xml"_s)), 2000);
    const ReceiptLayout layout(ReceiptBuilder::sale(EmittedDocument::parse(bytes)), Paper::mm80());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"longo.pdf"_s);
    QString error;
    QVERIFY2(ReceiptPicture::writePdf(layout, pdf, &error), qPrintable(error));
    if (!haveTool(u"pdfinfo"_s) || !haveTool(u"pdftotext"_s))
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
    const QString info = QString::fromUtf8(run(u"pdfinfo"_s, {pdf}));
    QVERIFY2(info.contains(u"Pages:           3"_s), qPrintable(info));
    const QString text = QString::fromUtf8(run(u"pdftotext"_s, {pdf, u"-"_s}));
    // Every item once, no line cut between two pages.
    QCOMPARE(text.count(u"CAFE TORRADO 500 G"_s), 2000);
    QCOMPARE(text.count(u"2 UN x 12,50 25,00"_s), 2000);
    // The total belongs to the end of the receipt and must not be repeated on each page.
    QCOMPARE(text.count(u"TOTAL R$"_s), 1);
}

// Painting text needs a QGuiApplication, so the main without a GUI would not do here.
QTEST_MAIN(TstReceiptImage)
#include "tst_receiptimage.moc"
