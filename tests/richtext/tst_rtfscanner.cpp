/*
 * Checks the RTF scanner and the keyword table by feeding them short byte strings and comparing
 * the results field by field. Control words, hex digits and keywords are table-driven: a data slot
 * fills rows, and the matching test slot fetches one row per run and builds its input from it. The
 * binary data test instead steps scanners through a fixed six-byte string. Scanner tests check
 * both the value returned and how many bytes stay unread, since an error in either would throw off
 * whatever is read next.
 */
#include "richtext/RtfKeywords.h"
#include "richtext/RtfScanner.h"

#include <QTest>

#include <limits>
#include <string_view>

using namespace kovrex::rtf;

// Qt Test pairs a slot with its rows by name: controlWord() runs once per row of
// controlWord_data(). Renaming one of the two without the other breaks the pairing, and the QFETCH
// calls then find no data.
class TstRtfScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlWord_data();
    void controlWord();
    void hexDigits_data();
    void hexDigits();
    void binaryData();
    void keywords_data();
    void keywords();
};

void TstRtfScanner::controlWord_data()
{
    // The bytes after the backslash; what the scanner reads of them; what it leaves.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("hasParam");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("negative");
    // The digits as written, without the sign. They are kept beside the int because the int can
    // lose information: it saturates, and it does not reflect digits after the tenth.
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<QByteArray>("rest");

    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    QTest::newRow("no parameter") << QByteArray("par") << QByteArray("par") << false << 0 << false << QByteArray()
                                  << QByteArray();
    QTest::newRow("parameter and its blank")
        << QByteArray("b0 x") << QByteArray("b") << true << 0 << false << QByteArray("0") << QByteArray("x");
    // Of the two blanks, the first ends the word and is consumed; the second is document text and
    // must stay in the rest.
    QTest::newRow("only one blank belongs to the word")
        << QByteArray("b1  x") << QByteArray("b") << true << 1 << false << QByteArray("1") << QByteArray(" x");
    QTest::newRow("a line end is not the blank")
        << QByteArray("par\r\nx") << QByteArray("par") << false << 0 << false << QByteArray() << QByteArray("\r\nx");
    QTest::newRow("negative parameter") << QByteArray("fi-360\\li") << QByteArray("fi") << true << -360 << true
                                        << QByteArray("360") << QByteArray("\\li");
    QTest::newRow("negative u") << QByteArray("u-3913?") << QByteArray("u") << true << -3913 << true
                                << QByteArray("3913") << QByteArray("?");
    // The minus may only be consumed when a digit follows it. Here a blank follows, so the word
    // ends after "fs" and both the sign and the blank are left unread.
    QTest::newRow("a sign without digits is text")
        << QByteArray("fs- 5") << QByteArray("fs") << false << 0 << false << QByteArray() << QByteArray("- 5");
    QTest::newRow("letters after the parameter")
        << QByteArray("ab12cd") << QByteArray("ab") << true << 12 << false << QByteArray("12") << QByteArray("cd");
    // Eleven nines: the first ten already exceed the int range, so param is clamped to max while
    // digits still holds all eleven.
    QTest::newRow("ten digits count, the int saturates")
        << QByteArray("fs99999999999 x") << QByteArray("fs") << true << max << false << QByteArray("99999999999")
        << QByteArray("x");
    QTest::newRow("negative saturates") << QByteArray("li-99999999999") << QByteArray("li") << true << min << true
                                        << QByteArray("99999999999") << QByteArray();
    // The first ten of the eleven digits are zeros, so param is 0 and the 5 is not counted. The
    // true count has to come from digits through byteCount(), which binaryData() checks with this
    // same string.
    QTest::newRow("leading zeros fill the ten digits") << QByteArray("bin00000000005 ab") << QByteArray("bin") << true
                                                       << 0 << false << QByteArray("00000000005") << QByteArray("ab");
    QTest::newRow("the next control word")
        << QByteArray("b\\i") << QByteArray("b") << false << 0 << false << QByteArray() << QByteArray("\\i");
}

void TstRtfScanner::controlWord()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, name);
    QFETCH(bool, hasParam);
    QFETCH(int, param);
    QFETCH(bool, negative);
    QFETCH(QByteArray, digits);
    QFETCH(QByteArray, rest);

    RtfScanner scanner(input.constData(), input.size());
    // The input starts at the first letter, as if the backslash had already been consumed.
    QVERIFY(scanner.atControlWord());
    const ControlWord word = scanner.controlWord();
    QCOMPARE(QByteArray(word.name.data(), qsizetype(word.name.size())), name);
    QCOMPARE(word.hasParam, hasParam);
    QCOMPARE(word.param, param);
    QCOMPARE(word.negative, negative);
    QCOMPARE(QByteArray(word.digits.data(), qsizetype(word.digits.size())), digits);
    // The number of unread bytes gives the scanner's position. The next check tests the row
    // itself: its rest must really be the tail of its input, so that equal lengths also mean equal
    // bytes.
    QCOMPARE(scanner.remaining(), rest.size());
    QCOMPARE(input.right(rest.size()), rest);
}

void TstRtfScanner::hexDigits_data()
{
    QTest::addColumn<QByteArray>("input"); // after "\'"
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<qsizetype>("rest");

    QTest::newRow("lower case") << QByteArray("e7x") << 14 << 7 << qsizetype(1);
    QTest::newRow("upper case") << QByteArray("C9") << 12 << 9 << qsizetype(0);
    // The blank is not a hex digit, so the second call returns -1 and leaves it unread, hence a
    // rest of 1. In the next row the input simply ends, which also gives -1.
    QTest::newRow("one digit") << QByteArray("4 ") << 4 << -1 << qsizetype(1);
    QTest::newRow("cut short") << QByteArray("4") << 4 << -1 << qsizetype(0);
    QTest::newRow("no digit: nothing consumed") << QByteArray("zz") << -1 << -1 << qsizetype(2);
}

void TstRtfScanner::hexDigits()
{
    QFETCH(QByteArray, input);
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(qsizetype, rest);

    RtfScanner scanner(input.constData(), input.size());
    // Order matters: each successful call consumes one character, so the high digit has to be read
    // before the low one.
    QCOMPARE(scanner.hexDigit(), high);
    QCOMPARE(scanner.hexDigit(), low);
    QCOMPARE(scanner.remaining(), rest);
}

void TstRtfScanner::binaryData()
{
    const QByteArray input("abcdef");
    RtfScanner scanner(input.constData(), input.size());
    // Skips "ab", so next() returns 'c'; skipping three more lands exactly on the end, which still
    // counts as success.
    QVERIFY(scanner.skip(2));
    QCOMPARE(scanner.next(), 'c');
    QVERIFY(scanner.skip(3));
    QVERIFY(scanner.atEnd());

    // Binary data cut short: the scanner stops at the end.
    RtfScanner cut(input.constData(), input.size());
    // Seven bytes are asked for and six exist: the call reports failure, yet still moves to the
    // end instead of staying put.
    QVERIFY(!cut.skip(7));
    QVERIFY(cut.atEnd());

    // Every digit of a count counts; the count saturates above the size of the input.
    QCOMPARE(scanner.byteCount("00000000005"), qsizetype(5));
    QCOMPARE(scanner.byteCount(""), qsizetype(0));
    QVERIFY(scanner.byteCount("999999999999999999999999") > input.size());
}

void TstRtfScanner::keywords_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("keyword");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("family");

    // The row's name doubles as the word looked up. Enums and the symbol are cast to int because
    // the columns are declared as int, and Qt Test requires the types to match.
    const auto row = [](const char *name, Keyword keyword, char16_t symbol = 0, FontFamily family = FontFamily::Nil) {
        QTest::newRow(name) << QByteArray(name) << true << int(keyword) << int(symbol) << int(family);
    };
    row("b", Keyword::B);
    row("striked", Keyword::Strike);
    row("uldb", Keyword::Ul);
    row("ulwave", Keyword::Ul);
    row("highlight", Keyword::Cb);
    row("chcbpat", Keyword::Cb);
    row("lin", Keyword::Li);
    row("lbr", Keyword::Line);
    row("nestcell", Keyword::Cell);
    row("sect", Keyword::Page);
    row("bullet", Keyword::Symbol, 0x2022);
    row("rdblquote", Keyword::Symbol, 0x201D);
    row("zwnj", Keyword::Symbol, 0x200C);
    row("fswiss", Keyword::Family, 0, FontFamily::Swiss);
    row("fmodern", Keyword::Family, 0, FontFamily::Modern);
    row("ftech", Keyword::Family, 0, FontFamily::Tech);
    row("pnucrm", Keyword::PnUcrm);
    row("stylesheet", Keyword::SkipDestination);
    row("fldinst", Keyword::SkipDestination);
    row("buptim", Keyword::SkipDestination);
    // For unknown words the three zeros are only fillers: keywords() returns before comparing
    // them.
    QTest::newRow("unknown") << QByteArray("fldrslt") << false << 0 << 0 << 0;
    QTest::newRow("case counts") << QByteArray("B") << false << 0 << 0 << 0;
    QTest::newRow("a prefix is not the word") << QByteArray("bulle") << false << 0 << 0 << 0;
    QTest::newRow("longer than any control word") << QByteArray(33, 'b') << false << 0 << 0 << 0;
}

void TstRtfScanner::keywords()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, known);
    QFETCH(int, keyword);
    QFETCH(int, symbol);
    QFETCH(int, family);

    const KeywordInfo *info = findKeyword(std::string_view(name.constData(), std::size_t(name.size())));
    // A failed QCOMPARE leaves the function, so a known word that is not found never reaches the
    // dereferences below. The null check after it covers the rows that expect no entry.
    QCOMPARE(info != nullptr, known);
    if (!info)
        return;
    QCOMPARE(int(info->keyword), keyword);
    QCOMPARE(int(info->symbol), symbol);
    QCOMPARE(int(info->family), family);
}

// The Q_OBJECT class is defined in this source file, not in a header, so its moc output has to be
// included here, after the class.
QTEST_MAIN(TstRtfScanner)
#include "tst_rtfscanner.moc"
