// The text of an answer view: lines as they came, columns and cells, search, offsets.

#include "base/Utf8Text.h"
#include "ui/AnswerText.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::ui::AnswerPosition;
using kovrex::ui::AnswerText;

// Checks how AnswerText splits a text into lines and maps between columns, screen cells and flat
// offsets, and how it searches and steps by words. Each test builds its own AnswerText, so no
// state passes from one to the next. The table-driven tests take their rows from a function of the
// same name ending in _data. For long lines the expected values are worked out independently, by a
// plain walk or QString::indexOf over the whole line, and compared with what the class answers.
// Columns are counted in UTF-16 units throughout, so a character outside the BMP takes two.
Q_DECLARE_METATYPE(AnswerPosition)

namespace {

// Reads the lines back one by one through lineCount() and line(). An empty text is expected to
// give one empty line, not an empty list.
QStringList linesOf(const AnswerText &text)
{
    QStringList lines;
    for (qsizetype l = 0; l < text.lineCount(); ++l)
        lines.append(text.line(l));
    return lines;
}

// A line of `size` characters: Base64-like ASCII with, every `every` characters, an accented
// letter, a character outside the BMP (two UTF-16 units) and a tab.
QString mixedLine(qsizetype size, qsizetype every)
{
    // The result can be one unit longer than `size`, when the last character added is a surrogate
    // pair, so callers measure the line itself. It holds no line end and no '-'.
    QString line;
    line.reserve(size + 8);
    const QString alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"_s;
    for (qsizetype i = 0; line.size() < size; ++i) {
        // `i` counts characters, not units. With `every` 3, i = 2 gives "ç", i = 5 the pair, i = 8
        // a tab, and then the three repeat. An `every` of 0 leaves the line pure ASCII and also
        // keeps the modulo from dividing by zero.
        if (every > 0 && i % every == every - 1)
            line += (i / every) % 3 == 0 ? u"ç"_s : (i / every) % 3 == 1 ? u"\U0001F600"_s : u"\t"_s;
        else
            line += alphabet.at(i % alphabet.size());
    }
    return line;
}

} // namespace

class TstAnswerText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here and pairs a test with its rows by
    // name, so renaming one means renaming its _data slot too.
    void linesAsTheyCame_data();
    void linesAsTheyCame();
    void appendStartsANewLine();
    void illFormedBytesReadAsReplacement();
    void sharesWellFormedBytes();
    void longLineReadPieceByPiece_data();
    void longLineReadPieceByPiece();
    void cellsOfTabs();
    void columnNearACell();
    void find_data();
    void find();
    void findAcrossSearchWindows();
    void offsets();
    void words();
};

void TstAnswerText::linesAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray() << QStringList{QString()};
    QTest::newRow("one line") << QByteArray("abc") << QStringList{u"abc"_s};
    QTest::newRow("CR LF, LF and CR") << QByteArray("a\r\nb\nc\rd") << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("final line end") << QByteArray("a\r\n") << QStringList{u"a"_s, QString()};
    // Only CR directly followed by LF counts as one end. The reverse order ends a line twice,
    // which leaves an empty line between "a" and "b".
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("UTF-8") << QByteArray("P\xC3\xA3o\n\xE2\x82\xAC \xF0\x9F\x98\x80")
                           << QStringList{u"Pão"_s, u"€ \U0001F600"_s};
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF<a/>") << QStringList{u"\uFEFF<a/>"_s};
    // The literal is split because a hex escape takes in every hex digit after it: "\xA8b" would
    // be read as one escape, not as a byte and the letter b.
    QTest::newRow("other separators are characters") << QByteArray("a\xE2\x80\xA8"
                                                                   "b\x0C"
                                                                   "c\x01")
                                                     << QStringList{u"a\u2028b\fc\x01"_s};
}

void TstAnswerText::linesAsTheyCame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    AnswerText text;
    text.setUtf8(bytes);
    QCOMPARE(linesOf(text), lines);
    // Whatever ended a line in the bytes, the plain text joins the lines with a single LF, and
    // characterCount() counts that LF as one. "a\r\nb\nc\rd" is 8 bytes but 7 characters.
    QCOMPARE(text.toPlainText(), lines.join(u'\n'));
    QCOMPARE(text.characterCount(), text.toPlainText().size());

    // The same content given as a decoded string has to split into the same lines as the raw
    // bytes.
    AnswerText fromString;
    fromString.setText(kovrex::Utf8Text::decode(bytes));
    QCOMPARE(linesOf(fromString), lines);
}

void TstAnswerText::appendStartsANewLine()
{
    AnswerText text;
    text.setText(u"resposta"_s);
    // Appending an empty text still adds a line, the empty one expected after "resposta".
    text.appendText(QString());
    text.appendText(u"---- bloco\nlinha 1\r\nlinha 2"_s);
    const QByteArray answer = "123|06000|xyz|fim";
    // Takes 3 bytes from offset 10: "123|" is 4 bytes and "06000|" 6, so the slice is "xyz".
    text.appendUtf8(answer, 10, 3);
    QCOMPARE(linesOf(text),
             (QStringList{u"resposta"_s, QString(), u"---- bloco"_s, u"linha 1"_s, u"linha 2"_s, u"xyz"_s}));
    text.clear();
    QCOMPARE(linesOf(text), QStringList{QString()});
}

void TstAnswerText::illFormedBytesReadAsReplacement()
{
    // Each ill-formed subpart is one U+FFFD, as everywhere else in the program.
    const QByteArray bytes = "a\xC3(b\xE2\x82\n\xFF\xF0\x9F\x98\x80\xED\xA0\x80z";
    AnswerText text;
    text.setUtf8(bytes);
    QCOMPARE(text.toPlainText(), kovrex::Utf8Text::decode(bytes));
    // The LF straight after the cut-off sequence E2 82 still ends the line; it is not swallowed as
    // part of the bad sequence.
    QCOMPARE(text.lineCount(), 2);
}

void TstAnswerText::sharesWellFormedBytes()
{
    QByteArray answer(1 << 20, 'A');
    AnswerText text;
    text.setUtf8(answer);
    // Adds a second line from the middle of the same buffer, bytes 10 to 109, so both a whole and
    // a partial use of it are held when the answer changes.
    text.appendUtf8(answer, 10, 100);
    // The text holds the answer's buffer: changing the answer detaches it, leaving the text as it was.
    answer[0] = 'B';
    QCOMPARE(text.line(0).at(0), u'A');
    QCOMPARE(text.lineLength(0), 1 << 20);
    QCOMPARE(text.line(1), QString(100, u'A'));
}

void TstAnswerText::longLineReadPieceByPiece_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("ASCII, 100,000") << mixedLine(100000, 0);
    QTest::newRow("mixed, 100,000") << mixedLine(100000, 97);
    QTest::newRow("mixed densely, 30,000") << mixedLine(30000, 3);
}

void TstAnswerText::longLineReadPieceByPiece()
{
    QFETCH(QString, line);
    AnswerText text;
    // The long line stands between two short ones, so its columns differ from its offsets in the
    // whole text.
    text.setText(u"primeira\n"_s + line + u"\núltima"_s);
    QCOMPARE(text.lineCount(), 3);
    QCOMPARE(text.line(1), line);
    QCOMPARE(text.lineLength(1), line.size());
    QCOMPARE(text.text({1, 0}, {1, line.size()}), line);

    // Segments, cells and columns agree with a walk over the whole line.
    qsizetype cell = 0;
    // One entry for each column plus one for the line's end. Entries left at -1 are the second
    // halves of surrogate pairs, where no character starts.
    std::vector<qsizetype> cells(std::size_t(line.size()) + 1, -1);
    for (qsizetype i = 0; i < line.size();) {
        cells[std::size_t(i)] = cell;
        const bool pair = line.at(i).isHighSurrogate();
        // The width of a tab depends on the cell it starts in, so the walk has to carry the
        // running cell. A pair is measured once, by its high half, and its low half is stepped
        // over.
        cell += AnswerText::cellsOf(line.at(i).unicode(), cell);
        i += pair ? 2 : 1;
    }
    cells[std::size_t(line.size())] = cell;
    QCOMPARE(text.lineWidth(1), cell);
    for (qsizetype column : {qsizetype(0), qsizetype(1), qsizetype(4095), qsizetype(4096), qsizetype(50001),
                             line.size() / 2, line.size() - 3, line.size()}) {
        // The 30,000-character row is shorter than column 50001; without this the lookup would run
        // past the end of `cells`.
        if (column > line.size())
            continue;
        if (cells[std::size_t(column)] < 0)
            --column; // inside a surrogate pair: the character starts one unit before
        QCOMPARE(text.cellOf(1, column), cells[std::size_t(column)]);
        QCOMPARE(text.columnNear(1, double(cells[std::size_t(column)])), column);
        const qsizetype to = std::min(line.size(), column + 300);
        QCOMPARE(text.segment(1, column, to), line.mid(column, to - column));
        const AnswerText::Piece piece = text.piece(1, cells[std::size_t(column)], cells[std::size_t(column)] + 50);
        // Only the start of the piece is fixed; its text may be any length that matches the line
        // from there. At the line's end nothing is left to match, so the piece has to be empty.
        QCOMPARE(piece.column, column);
        QVERIFY(line.mid(column).startsWith(piece.text));
    }
    QCOMPARE(text.snapped({1, line.size() + 10}), (AnswerPosition{1, line.size()}));
}

// Tab stops stand every 8 cells. "b" takes cell 8, so the tab after it runs from 9 to 16, the next
// one is a full 8 cells to 24, and "c" ends the line at 25.
void TstAnswerText::cellsOfTabs()
{
    AnswerText text;
    text.setText(u"a\tb\t\tc"_s);
    QCOMPARE(text.cellOf(0, 1), 1);
    QCOMPARE(text.cellOf(0, 2), 8);
    QCOMPARE(text.cellOf(0, 3), 9);
    QCOMPARE(text.cellOf(0, 4), 16);
    QCOMPARE(text.cellOf(0, 5), 24);
    QCOMPARE(text.lineWidth(0), 25);
}

void TstAnswerText::columnNearACell()
{
    AnswerText text;
    text.setText(u"ab\tc"_s);
    // The nearer edge of a character wins: 0.4 is closer to the start of "a", 0.6 to its end. For
    // the tab, from cell 2 to 8, the middle is 5, so 3.0 goes before it and 6.0 after it.
    QCOMPARE(text.columnNear(0, 0.4), 0);
    QCOMPARE(text.columnNear(0, 0.6), 1);
    QCOMPARE(text.columnNear(0, 3.0), 2); // the tab covers cells 2 to 7
    QCOMPARE(text.columnNear(0, 6.0), 3);
    QCOMPARE(text.columnNear(0, 100.0), 4);
}

void TstAnswerText::find_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<AnswerPosition>("from");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<qsizetype>("line"); // -1: none
    QTest::addColumn<qsizetype>("column");

    const QString text = u"<vCFe>1.00</vCFe>\n<xProd>Pão de açúcar</xProd>\nPÃO\tpão"_s;
    QTest::newRow("ASCII") << text << u"</vCFe>"_s << AnswerPosition{} << true << false << qsizetype(0)
                           << qsizetype(10);
    QTest::newRow("ASCII from after the first")
        << text << u"xProd"_s << AnswerPosition{1, 2} << true << false << qsizetype(1) << qsizetype(22);
    QTest::newRow("accents") << text << u"açúcar"_s << AnswerPosition{} << true << false << qsizetype(1)
                             << qsizetype(14);
    QTest::newRow("case counts") << text << u"pão"_s << AnswerPosition{1, 8} << true << false << qsizetype(2)
                                 << qsizetype(4);
    QTest::newRow("case does not count") << text << u"pão"_s << AnswerPosition{1, 8} << false << false << qsizetype(2)
                                         << qsizetype(0);
    QTest::newRow("ASCII line, case does not count")
        << text << u"VCFE"_s << AnswerPosition{} << false << false << qsizetype(0) << qsizetype(1);
    QTest::newRow("backward") << text << u"xProd"_s << AnswerPosition{2, 0} << true << true << qsizetype(1)
                              << qsizetype(22);
    // Going backward, a match has to start strictly before `from`: the one at column 22 itself
    // does not count, and the one at 1 is found.
    QTest::newRow("backward, before the start of a match")
        << text << u"xProd"_s << AnswerPosition{1, 22} << true << true << qsizetype(1) << qsizetype(1);
    // The search does not go round to the other end of the text; the match at column 22 stays
    // unfound.
    QTest::newRow("backward, nothing before")
        << text << u"xProd"_s << AnswerPosition{1, 1} << true << true << qsizetype(-1) << qsizetype(0);
    QTest::newRow("not there") << text << u"vProd"_s << AnswerPosition{} << false << false << qsizetype(-1)
                               << qsizetype(0);
    QTest::newRow("no match across lines")
        << text << u"</vCFe><xProd>"_s << AnswerPosition{} << false << false << qsizetype(-1) << qsizetype(0);
    QTest::newRow("not Latin-1 on an ASCII line")
        << u"abc\n€"_s << u"€"_s << AnswerPosition{} << true << false << qsizetype(1) << qsizetype(0);
}

void TstAnswerText::find()
{
    QFETCH(QString, content);
    QFETCH(QString, needle);
    QFETCH(AnswerPosition, from);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, backward);
    QFETCH(qsizetype, line);
    QFETCH(qsizetype, column);
    AnswerText text;
    text.setText(content);
    const auto found = text.find(needle, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, backward);
    if (line < 0) {
        // A row with line -1 expects no result and ends here, since there would be no position to
        // dereference below.
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(*found, (AnswerPosition{line, column}));
}

void TstAnswerText::findAcrossSearchWindows()
{
    // Needles placed on both sides of the 65,536-character windows a long line is searched in.
    QString line = mixedLine(300000, 1001);
    const QString needle = u"Ação-"_s;
    // 65535 puts the needle's first unit just before the 65,536 mark, and 131068 spans 131,072.
    // The others lie near those marks or far from them, the last close to the line's end.
    for (qsizetype place : {65526, 65535, 65541, 131068, 131075, 200000, 299990}) {
        // Never half a surrogate pair replaced.
        while (line.at(place).isLowSurrogate() || line.at(place + needle.size()).isLowSurrogate())
            ++place;
        // Replaces as many units as it inserts, so the line keeps its length and the places still
        // to come do not shift.
        line.replace(place, needle.size(), needle);
    }
    AnswerText text;
    text.setText(line);
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        QList<qsizetype> forward;
        // Going on one column after each match gives the same walk as the indexOf loop below.
        for (AnswerPosition at{}; auto found = text.find(needle, at, cs, false);) {
            forward.append(found->column);
            at = AnswerPosition{0, found->column + 1};
        }
        // One list serves both case settings: "-" occurs in the line only within the needles
        // placed above, so ignoring case adds no match.
        QList<qsizetype> expected;
        for (qsizetype at = 0; (at = line.indexOf(needle, at)) >= 0; ++at)
            expected.append(at);
        QCOMPARE(forward, expected);

        QList<qsizetype> backward;
        for (AnswerPosition at = text.end(); auto found = text.find(needle, at, cs, true);) {
            backward.prepend(found->column);
            // No step back is needed, since a backward search leaves out a match starting at
            // `from`. Prepending puts the columns in rising order for the comparison.
            at = *found;
        }
        QCOMPARE(backward, expected);
    }
}

void TstAnswerText::offsets()
{
    AnswerText text;
    text.setText(u"ab\n\U0001F600c\n\nfim"_s);
    const QString plain = text.toPlainText();
    // Includes the offset just past the last character, which is the end position. The plain text
    // is 11 units long, with the pair at offsets 3 and 4.
    for (qsizetype offset = 0; offset <= plain.size(); ++offset) {
        const AnswerPosition at = text.positionAt(offset);
        if (offset < plain.size() && plain.at(offset).isLowSurrogate()) {
            // An offset inside a pair goes to the pair's start, so offset 4 becomes {1, 0} and
            // comes back as 3.
            QCOMPARE(text.offsetOf(at), offset - 1);
            continue;
        }
        QCOMPARE(text.offsetOf(at), offset);
    }
    QCOMPARE(text.positionAt(4), (AnswerPosition{1, 0}));
    QCOMPARE(text.positionAt(plain.size()), text.end());
    text.appendText(u"mais"_s);
    // Asked after offsets were already worked out, so values kept from before the append would
    // show. The count is now 11, one line end and 4, so 16.
    QCOMPARE(text.offsetOf(text.end()), text.characterCount());
}

void TstAnswerText::words()
{
    AnswerText text;
    text.setText(u"<vCFeLei12741>1.00</vCFeLei12741>  fim\nnova"_s);
    // The pair is the word's start and the column after its end: the tag name covers columns 1 to
    // 12. On "<" at column 0 the word is that one character.
    QCOMPARE(text.wordAt(0, 3), (std::pair<qsizetype, qsizetype>{1, 13}));
    QCOMPARE(text.wordAt(0, 0), (std::pair<qsizetype, qsizetype>{0, 1}));
    QCOMPARE(text.nextWord({0, 1}), (AnswerPosition{0, 13}));
    QCOMPARE(text.nextWord({0, 33}), (AnswerPosition{0, 35}));
    QCOMPARE(text.nextWord({0, 38}), (AnswerPosition{1, 0}));
    // Goes back over the two spaces at 33 and 34 and then to the start of what stands before them,
    // the ">" at 32.
    QCOMPARE(text.previousWord({0, 35}), (AnswerPosition{0, 32}));
    QCOMPARE(text.previousWord({0, 31}), (AnswerPosition{0, 20}));
    // From a line's first column the step back goes to the end of the line before, not to its last
    // word; nextWord() crosses the line end the same way above.
    QCOMPARE(text.previousWord({1, 0}), (AnswerPosition{0, 38}));
}

// Runs without a GUI application, as nothing here opens a window. The .moc include below has to
// stay because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstAnswerText)
#include "tst_answertext.moc"
