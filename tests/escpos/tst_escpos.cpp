/*
 * Turns emitted documents from the corpus into receipts, writes them as ESC/POS bytes and decodes
 * those bytes to see what a printer would be told to do. What comes back is compared with the
 * Receipt and ReceiptLayout that went in: text through iconv, native symbols through their stored
 * data, and symbols drawn as pictures through a symbol reader. The helpers build the receipt and
 * bring both sides to comparable strings. The tests share no state, so each one builds its own
 * receipt and writer.
 */
#include "Corpus.h"
#include "EscPosDecoder.h"
#include "SymbolReader.h"

#include "receipt/EmittedDocument.h"
#include "receipt/EscPosWriter.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/TextReceipt.h"
#include "receiptimage/ReceiptPicture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace kovrex::receipt;
using receipttest::DecodedStream;

namespace {

// A cancellation is paired with emitted-sale-08.xml whatever its name, so a cancellation of
// another sale would need its own sale loaded here.
Receipt receiptOf(const QString &name, const ReceiptOptions &options = {})
{
    const QDir corpus(kovrex::test::corpusDir());
    const EmittedDocument document = EmittedDocument::load(corpus.filePath(name));
    if (document.kind() == EmittedDocument::Kind::Cancellation) {
        const EmittedDocument sale = EmittedDocument::load(corpus.filePath(u"emitted-sale-08.xml"_s));
        return ReceiptBuilder::cancellation(document, &sale, options);
    }
    return ReceiptBuilder::sale(document, options);
}

// The text of bytes in a code page, as iconv reads them: a reader independent of the writer's tables.
QString fromCodePage(const QByteArray &bytes, const QString &codePage)
{
    // The results of the waits are not looked at: if iconv cannot start, the text comes back empty
    // and the caller's comparison fails.
    QProcess iconv;
    iconv.start(u"iconv"_s, {u"-f"_s, codePage, u"-t"_s, u"UTF-8"_s});
    iconv.waitForStarted();
    iconv.write(bytes);
    // iconv reads until end of input, so without this close it would not exit and the wait below
    // would run to its timeout.
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    return QString::fromUtf8(iconv.readAllStandardOutput());
}

QImage imageOf(const MonoBitmap &bitmap)
{
    // A white margin around it, as the paper has.
    QImage image(bitmap.width + 40, bitmap.height + 40, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Rows are packed eight pixels to a byte with the leftmost in the top bit, and a set
            // bit is black. For x = 10 that is byte 1 of the row and mask 0x80 >> 2 = 0x20.
            if (bitmap.rows.at(qsizetype(y) * bitmap.bytesPerRow() + x / 8) & (0x80 >> (x % 8)))
                image.setPixel(x + 20, y + 20, 0);
        }
    }
    return image;
}

// Code set C stores a digit pair as one value from 0 to 99, so byte 7 must become "07" and keep
// its zero. A larger value returns a message in place of the digits, which then shows up in the
// failed comparison.
QString digitsOfSetC(const QByteArray &data)
{
    QString digits;
    for (const char b : data) {
        // Where char is signed, a byte from 0x80 up would be negative and slip under the check for
        // 99 without this cast.
        const int value = static_cast<unsigned char>(b);
        if (value > 99)
            return u"byte %1 outside code set C"_s.arg(value);
        digits += QString::number(value).rightJustified(2, u'0');
    }
    return digits;
}

// The 22-digit halves in the order they are printed: two for a sale, four for a cancellation, with
// the cancelled sale's key first. In code set C each half is 11 bytes, the size nativeStream asks
// of every barcode.
QStringList keyHalves(const Receipt &receipt)
{
    QStringList halves;
    const QStringList keys = receipt.kind == Receipt::Kind::Cancellation ? QStringList{receipt.saleKey, receipt.key}
                                                                         : QStringList{receipt.key};
    for (const QString &key : keys)
        halves << key.left(22) << key.mid(22);
    return halves;
}

} // namespace

class TstEscPos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nativeStream_data();
    void nativeStream();
    void symbolsAsRaster_data();
    void symbolsAsRaster();
    void wholeReceiptAsRaster();
    void cutAndFeed();
    void codePages_data();
    void codePages();
    void oversizedQrIsNarrowedAndSaid();
};

// Each paper width appears with its normal and its condensed column count: 48 and 64 on 80 mm, 32
// and 42 on 58 mm. Only one row asks for QR level M.
void TstEscPos::nativeStream_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("millimetres");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("levelM");
    QTest::newRow("sale, 80 mm") << u"emitted-sale-08.xml"_s << 80 << 48 << false;
    QTest::newRow("sale, 80 mm condensed, level M") << u"emitted-sale-08.xml"_s << 80 << 64 << true;
    QTest::newRow("sale, 58 mm") << u"emitted-sale-08.xml"_s << 58 << 32 << false;
    QTest::newRow("cancellation, 58 mm condensed") << u"emitted-cancellation-08.xml"_s << 58 << 42 << false;
}

void TstEscPos::nativeStream()
{
    QFETCH(QString, document);
    QFETCH(int, millimetres);
    QFETCH(int, columns);
    QFETCH(bool, levelM);
    ReceiptOptions options;
    options.qrLevelM = levelM;
    const Receipt receipt = receiptOf(document, options);
    // The result is dereferenced unchecked, so the rows may hold only pairs of width and columns
    // that Paper::of knows.
    const Paper paper = *Paper::of(millimetres, columns);
    const ReceiptLayout layout(receipt, paper);
    EscPosWriter writer({});
    const QByteArray bytes = writer.write(layout);
    QVERIFY(writer.problems().isEmpty());
    const DecodedStream d = receipttest::decodeEscPos(bytes);
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QVERIFY(d.initialised);
    // 3 is the printer's number for PC860, as in codePages_data, and is what default options must
    // select; the text below is therefore read as CP860.
    QCOMPARE(d.codePage, 3);
    QCOMPARE(d.font, paper.condensed() ? 1 : 0);

    // The text, read in PC860 by iconv, is the receipt's text line by line, accents included.
    QStringList expected;
    for (const LaidOutLine &line : layout.lines()) {
        if (line.kind == LaidOutLine::Kind::Text)
            expected.append(line.text);
    }
    QStringList printed;
    for (const receipttest::DecodedLine &line : d.lines) {
        // An empty centred line is taken only while fewer lines are held than the layout has;
        // later ones come from the feeds after symbols.
        if (!line.bytes.isEmpty() || line.align != 1 || printed.size() < expected.size())
            printed.append(fromCodePage(line.bytes, u"CP860"_s));
    }
    // The line feeds that end the symbols print nothing.
    printed.removeAll(QString());
    // A null QString equals an empty one, so blank lines leave both lists. The comparison covers
    // the printed lines and their order, not the blank spacing.
    expected.removeAll(QString());
    QCOMPARE(printed, expected);
    QVERIFY(printed.contains(u"CUPOM FISCAL ELETRÔNICO - SAT"_s));
    for (const receipttest::DecodedLine &line : d.lines) {
        // Counting bytes is enough here because these code pages use one byte per character.
        QVERIFY(line.bytes.size() <= columns);
        if (fromCodePage(line.bytes, u"CP860"_s).startsWith(u"TOTAL R$"_s))
            QVERIFY(line.bold);
        if (line.bytes.startsWith("CUPOM FISCAL"))
            QCOMPARE(line.align, 1);
    }

    // Code 128 in code set C: a byte per digit pair, never the digits' ASCII codes.
    QStringList barcodes;
    for (const QByteArray &data : d.barcodes) {
        QCOMPARE(data.size(), 11);
        barcodes.append(digitsOfSetC(data));
    }
    QCOMPARE(barcodes, keyHalves(receipt));
    // The 20 extra modules are the quiet zone, 10 on each side. By the standard, 22 digits in set
    // C take 156 modules, so 176 in all: 2 dots each need 352 of the 384 dots on 58 mm, while 3
    // would need 528.
    for (const int dots : d.barcodeModuleDots)
        QVERIFY((ReceiptLayout::code128Modules(22) + 20) * dots <= paper.dots());

    // The QR codes as stored, with their level and module size, fitting the paper.
    QStringList payloads;
    for (const QByteArray &payload : d.qrPayloads)
        payloads.append(QString::fromLatin1(payload));
    QCOMPARE(payloads, receipt.qrContents);
    // ESC/POS numbers the error correction levels from 48: 48 is L and 49 is M.
    for (const int level : d.qrLevels)
        QCOMPARE(level, levelM ? 49 : 48);
    for (qsizetype k = 0; k < d.qrModuleSizes.size(); ++k) {
        // Stays 0 if no symbol in the layout has this payload, and the check for 69 modules then
        // fails.
        int modules = 0;
        for (const LaidOutLine &line : layout.lines()) {
            if (line.kind == LaidOutLine::Kind::QrCode && line.text == receipt.qrContents.at(k))
                modules = line.symbol->width();
        }
        QVERIFY(modules >= 69);
        // The 8 extra modules are the quiet zone, 4 on each side. A code of 69 modules needs 77:
        // at 4 dots that is 308 of 384, at 5 it would be 385 and no longer fit.
        QVERIFY((modules + 8) * d.qrModuleSizes.at(k) <= paper.dots());
    }
    QVERIFY(d.cut);
}

void TstEscPos::symbolsAsRaster_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("millimetres");
    QTest::newRow("sale, 80 mm") << u"emitted-sale-08.xml"_s << 80;
    QTest::newRow("cancellation, 58 mm") << u"emitted-cancellation-08.xml"_s << 58;
}

// With symbolsAsImages set, no native barcode or QR command may remain in the stream. The symbols
// are read back from the pictures in stream order, so the comparisons also check the order of
// printing.
void TstEscPos::symbolsAsRaster()
{
    QFETCH(QString, document);
    QFETCH(int, millimetres);
    const Receipt receipt = receiptOf(document);
    const Paper paper = *Paper::of(millimetres);
    EscPosOptions options;
    options.symbolsAsImages = true;
    EscPosWriter writer(options);
    const DecodedStream d = receipttest::decodeEscPos(writer.write(ReceiptLayout(receipt, paper)));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QVERIFY(d.barcodes.isEmpty());
    QVERIFY(d.qrPayloads.isEmpty());
    // Each picture is as wide as the paper's dots and a scanner reads it back.
    QStringList barcodes;
    QStringList qrs;
    for (const MonoBitmap &picture : receipttest::joinBands(d)) {
        QCOMPARE(picture.width, paper.dots());
        for (const receipttest::ReadSymbol &symbol : receipttest::readSymbols(imageOf(picture)))
            (symbol.qr ? qrs : barcodes).append(symbol.text);
    }
    QCOMPARE(barcodes, keyHalves(receipt));
    QCOMPARE(qrs, receipt.qrContents);
}

void TstEscPos::wholeReceiptAsRaster()
{
    const Receipt receipt = receiptOf(u"emitted-sale-08.xml"_s);
    const Paper paper = Paper::mm58();
    const ReceiptLayout layout(receipt, paper);
    EscPosWriter writer({});
    const DecodedStream d = receipttest::decodeEscPos(writer.writePicture(ReceiptPicture::monoBitmap(layout), paper));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QVERIFY(d.lines.size() <= 1); // only the feed
    const QList<MonoBitmap> pictures = receipttest::joinBands(d);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first().width, 384);
    // The picture may be sent in several raster commands, but none may be taller than 256 rows;
    // joinBands must still give a single picture.
    for (const MonoBitmap &band : d.rasters)
        QVERIFY(band.height <= 256);
    const QImage image = imageOf(pictures.first());
    QStringList qrs;
    for (const receipttest::ReadSymbol &symbol : receipttest::readQrCodes(image))
        qrs.append(symbol.text);
    QCOMPARE(qrs, receipt.qrContents);
    QVERIFY(d.cut);
}

// Without the cut the paper must still be fed at least 3 lines. With it, the stream must end in
// ESC d 4, which feeds four lines, and GS V 66 0, which feeds to the cutter and cuts.
void TstEscPos::cutAndFeed()
{
    const ReceiptLayout layout(receiptOf(u"emitted-sale-08.xml"_s), Paper::mm80());
    EscPosOptions options;
    options.cut = false;
    const DecodedStream uncut = receipttest::decodeEscPos(EscPosWriter(options).write(layout));
    QVERIFY(!uncut.cut);
    QVERIFY(uncut.feedLines >= 3);
    const QByteArray cut = EscPosWriter({}).write(layout);
    // The length is given because the sequence ends in a NUL byte, which a plain C string would
    // lose.
    QVERIFY(cut.endsWith(QByteArray("\x1b\x64\x04\x1d\x56\x42\x00", 7)));
}

void TstEscPos::codePages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("iconvName");
    QTest::addColumn<QString>("expected");
    const QString text = u"Cartão de Crédito, Vale Refeição, ELETRÔNICO, ACRÉSCIMO, ÀÇÕÍÚ ª º"_s;
    QTest::newRow("pc860") << u"pc860"_s << 3 << u"CP860"_s << text;
    QTest::newRow("pc850") << u"pc850"_s << 2 << u"CP850"_s << text;
    QTest::newRow("wpc1252") << u"wpc1252"_s << 16 << u"CP1252"_s << text;
    QTest::newRow("ascii") << u"ascii"_s << 0 << u"ASCII"_s
                           << u"Cartao de Credito, Vale Refeicao, ELETRONICO, ACRESCIMO, ACOIU a o"_s;
}

// The text with Œ, dashes and curly quotes has 14 characters and must come back as 14, so writing
// Œ as "OE" would give 15 and fail.
void TstEscPos::codePages()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, iconvName);
    QFETCH(QString, expected);
    const std::optional<PrinterCodePage::Id> id = PrinterCodePage::fromName(name.toUpper());
    QVERIFY(id);
    QCOMPARE(PrinterCodePage::escPosNumber(*id), number);
    // Must stay the same as the text in codePages_data, which is the expected result of every row
    // but ascii.
    const QString text = u"Cartão de Crédito, Vale Refeição, ELETRÔNICO, ACRÉSCIMO, ÀÇÕÍÚ ª º"_s;
    QCOMPARE(fromCodePage(PrinterCodePage::encode(text, *id), iconvName), expected);
    // What a code page lacks is transliterated, never sent as a stray byte.
    QCOMPARE(fromCodePage(PrinterCodePage::encode(u"Œuvre – “nota”"_s, *id), iconvName).size(), 14);
}

void TstEscPos::oversizedQrIsNarrowedAndSaid()
{
    // A signature far longer than any device writes: the QR code grows (never a fixed size), is
    // narrowed to fit 58 mm and the layout says so.
    QFile file(QDir(kovrex::test::corpusDir()).filePath(u"emitted-sale-08.xml"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // 18 is the length of the tag, so the insertion point is the first character of the signature;
    // the corpus sale has to contain this tag.
    const qsizetype start = bytes.indexOf("<assinaturaQRCODE>") + 18;
    bytes.insert(start, QByteArray(900, 'A'));
    const Receipt receipt = ReceiptBuilder::sale(EmittedDocument::parse(bytes));
    const ReceiptLayout layout(receipt, Paper::mm58());
    QVERIFY2(layout.notices().join(u' ').contains(u"estreitado"_s), qPrintable(layout.notices().join(u' ')));
    EscPosWriter writer({});
    const DecodedStream d = receipttest::decodeEscPos(writer.write(layout));
    // Narrowing is a notice of the layout and not a problem of the writer, so this list stays
    // empty.
    QVERIFY(writer.problems().isEmpty());
    QCOMPARE(d.qrPayloads.size(), 1);
    QVERIFY(d.qrModuleSizes.first() < 4);
}

// The Q_OBJECT class is declared in this .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TstEscPos)
#include "tst_escpos.moc"
