/*
 * Tests the RTF reader by giving it short documents and inspecting the QTextDocument it fills. The
 * helpers turn a document into strings that are easy to compare: its paragraphs, one mark per
 * paragraph for the list kind, and the character formats of a piece of text. The data rows cover
 * text and formats, lists, input that isn't RTF, broken input and inputs of 50 MB, and further
 * tests cover small limits and loading from a file. The reader reports through its return value
 * whether the input was RTF, and through wasMalformed() and wasTruncated() how the reading went,
 * so the three have to be looked at separately.
 */
#include "richtext/RtfReader.h"

#include "NoWaiting.h"

#include <QColor>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using namespace kovrex;
using namespace Qt::StringLiterals;

namespace {

// The document's paragraphs joined by "\n", each as the block holds it (a \line stays U+2028, a
// no-break space stays U+00A0).
QString blockTexts(const QTextDocument &doc)
{
    // A QTextDocument has at least one block, so an empty document gives one empty part and thus
    // an empty string.
    QStringList parts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        parts << b.text();
    return parts.join(u'\n');
}

// One character per paragraph: '.' not in a list, '*' disc, 'o' circle, 's' square, '1' decimal,
// 'a'/'A' letters, 'i'/'I' roman numbers.
QString listMarks(const QTextDocument &doc)
{
    // The string has as many marks as the document has paragraphs: ".**." is plain, two bullets,
    // plain.
    QString marks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (!list) {
            marks += u'.';
            continue;
        }
        switch (list->format().style()) {
        case QTextListFormat::ListDisc: marks += u'*'; break;
        case QTextListFormat::ListCircle: marks += u'o'; break;
        case QTextListFormat::ListSquare: marks += u's'; break;
        case QTextListFormat::ListDecimal: marks += u'1'; break;
        case QTextListFormat::ListLowerAlpha: marks += u'a'; break;
        case QTextListFormat::ListUpperAlpha: marks += u'A'; break;
        case QTextListFormat::ListLowerRoman: marks += u'i'; break;
        case QTextListFormat::ListUpperRoman: marks += u'I'; break;
        // Not
        default: marks += u'?'; break;
        }
    }
    return marks;
}

// Checks one property of every character of the first occurrence of span. A check is "bold",
// "!bold", "italic", "underline", "strike", "fixed" (fixed pitch), "super", "sub", "size=16"
// (points; 0 = not set), "color=#rrggbb" or "color=none", "bg=#rrggbb", "family=Name".
QString checkSpan(QTextDocument &doc, const QString &span, const QStringList &checks)
{
    // The search starts at the beginning and respects case, so a short span such as "x" in a test
    // row must not occur earlier in its text.
    const QTextCursor found = doc.find(span, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return QStringLiteral("span \"%1\" not found").arg(span);
    // charFormat() describes the character before the cursor, so the loop starts one past the
    // beginning: for a span at 0 to 2 it looks from positions 1 and 2.
    for (int pos = found.selectionStart() + 1; pos <= found.selectionEnd(); ++pos) {
        QTextCursor c(&doc);
        c.setPosition(pos);
        const QTextCharFormat f = c.charFormat();
        for (const QString &check : checks) {
            // A leading "!" turns a yes-or-no check round: for "!bold" on normal text, false !=
            // true gives true and the check passes.
            const bool negate = check.startsWith(u'!');
            const QString what = negate ? check.mid(1) : check;
            bool ok = true;
            QString actual;
            if (what == u"bold") {
                ok = (f.fontWeight() >= QFont::Bold) != negate;
            } else if (what == u"italic") {
                ok = f.fontItalic() != negate;
            } else if (what == u"underline") {
                ok = f.fontUnderline() != negate;
            } else if (what == u"strike") {
                ok = f.fontStrikeOut() != negate;
            } else if (what == u"fixed") {
                ok = f.fontFixedPitch() != negate;
            } else if (what == u"super") {
                ok = (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) != negate;
            } else if (what == u"sub") {
                ok = (f.verticalAlignment() == QTextCharFormat::AlignSubScript) != negate;
            } else if (what.startsWith(u"size=")) {
                actual = QString::number(f.fontPointSize());
                // qFuzzyCompare can't compare with zero in a useful way, so 1 is added on both
                // sides; this lets "size=0" stand for a size that isn't set.
                ok = qFuzzyCompare(1.0 + f.fontPointSize(), 1.0 + what.mid(5).toDouble());
            } else if (what.startsWith(u"color=")) {
                // Asking for the property first tells a colour that was never set from one set to
                // black.
                actual = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                     : QStringLiteral("none");
                ok = actual == what.mid(6);
            } else if (what.startsWith(u"bg=")) {
                actual = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name()
                                                                     : QStringLiteral("none");
                ok = actual == what.mid(3);
            } else if (what.startsWith(u"family=")) {
                // With no family set the joined string is empty, which is what a bare "family="
                // checks.
                actual = f.fontFamilies().toStringList().join(u',');
                ok = actual == what.mid(7);
            } else {
                // A misspelt check in a data row fails the test instead of passing unseen.
                return QStringLiteral("unknown check %1").arg(what);
            }
            // The first failure ends the search. The character number in the message counts from 1
            // within the span.
            if (!ok)
                return QStringLiteral("span \"%1\", character %2: %3 failed (%4)")
                    .arg(span)
                    .arg(pos - found.selectionStart())
                    .arg(check, actual);
        }
    }
    // An empty string means that every check held for every character.
    return {};
}

} // namespace

class TstRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textAndFormats_data();
    void textAndFormats();
    void paragraphs_data();
    void paragraphs();
    void alignmentAndIndents();
    void replacesPreviousContentAndKeepsUndoSetting();
    void notRtfIsPlainText_data();
    void notRtfIsPlainText();
    void malformed_data();
    void malformed();
    void huge_data();
    void huge();
    void limits();
    void loadFile();
};

// Each row gives an RTF text, the paragraphs expected from it and the formats of some spans. Raw
// string literals keep the backslashes as the reader sees them; rows that need real line ends or
// control bytes use ordinary literals.
void TstRtfReader::textAndFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // "span|check,check" items (see checkSpan).
    QTest::addColumn<QStringList>("spans");

    QTest::newRow("plain text") << QByteArray(R"({\rtf1\ansi Hello world})") << u"Hello world"_s << QStringList{};
    QTest::newRow("line ends of the file are not text")
        << QByteArray("{\\rtf1 Hel\r\nlo\n wor\rld}") << u"Hello world"_s << QStringList{};
    QTest::newRow("par") << QByteArray(R"({\rtf1 one\par two\par three})") << u"one\ntwo\nthree"_s << QStringList{};
    // \par ends a paragraph, so one at the very end must not open another; in the next row, of two
    // in a row, the second does make an empty paragraph.
    QTest::newRow("final par adds no empty paragraph")
        << QByteArray(R"({\rtf1 one\par two\par})") << u"one\ntwo"_s << QStringList{};
    QTest::newRow("two pars make an empty paragraph")
        << QByteArray(R"({\rtf1 a\par\par b})") << u"a\n\nb"_s << QStringList{};
    QTest::newRow("backslash and line end is a par")
        << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << u"a\nb\nc"_s << QStringList{};
    QTest::newRow("line") << QByteArray(R"({\rtf1 a\line b})") << u"a\u2028b"_s << QStringList{};
    QTest::newRow("tab") << QByteArray(R"({\rtf1 a\tab b})") << u"a\tb"_s << QStringList{};
    QTest::newRow("bold group") << QByteArray(R"({\rtf1 a {\b bold} c})") << u"a bold c"_s
                                << QStringList{u"bold|bold"_s, u"a |!bold"_s, u" c|!bold"_s};
    // The first space after \b0 only ends the control word; the second one is text. That is why
    // the spaces are doubled.
    QTest::newRow("b and b0") << QByteArray(R"({\rtf1 \b on\b0  off\b1  again})") << u"on off again"_s
                              << QStringList{u"on|bold"_s, u"off|!bold"_s, u"again|bold"_s};
    QTest::newRow("italic underline ulnone i0")
        << QByteArray(R"({\rtf1 \i\ul both \ulnone it \i0 none \uldb dbl\ul0  x})") << u"both it none dbl x"_s
        << QStringList{u"both|italic,underline"_s, u"it|italic,!underline"_s, u"none|!italic,!underline"_s,
                       u"dbl|underline"_s, u"x|!underline"_s};
    QTest::newRow("strike super sub") << QByteArray(R"({\rtf1 {\strike s}{\super 2}{\sub 3}\super x\nosupersub y})")
                                      << u"s23xy"_s
                                      << QStringList{u"s|strike"_s, u"2|super"_s, u"3|sub"_s, u"x|super"_s,
                                                     u"y|!super,!sub"_s};
    // 32 half points are 16 points and 17 are 8.5. Outside the groups no size is set, which the
    // check reads as 0.
    QTest::newRow("font sizes in half points") << QByteArray(R"({\rtf1 {\fs32 big}{\fs17 odd}none})") << u"bigoddnone"_s
                                               << QStringList{u"big|size=16"_s, u"odd|size=8.5"_s, u"none|size=0"_s};
    QTest::newRow("plain resets character formats")
        << QByteArray(R"({\rtf1 \b\i\ul\fs40 x\plain y})") << u"xy"_s
        << QStringList{u"x|bold,italic,underline,size=20"_s, u"y|!bold,!italic,!underline,size=0"_s};
    // The semicolon right after \colortbl closes an empty first entry, so red is number 1 and
    // green number 2, while \cf0 means no colour of its own.
    QTest::newRow("colour table and cf")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\cf1 red \cf2 green \cf0 auto})")
        << u"red green auto"_s << QStringList{u"red|color=#ff0000"_s, u"green|color=#008000"_s, u"auto|color=none"_s};
    QTest::newRow("cf beyond the table keeps the document colour")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf7 x})") << u"x"_s << QStringList{u"x|color=none"_s};
    QTest::newRow("highlight") << QByteArray(R"({\rtf1{\colortbl;\red255\green255\blue0;}{\highlight1 hi} no})")
                               << u"hi no"_s << QStringList{u"hi|bg=#ffff00"_s, u"no|bg=none"_s};
    // The family name goes up to the semicolon; the fixed pitch of the second font comes from
    // \fmodern.
    QTest::newRow("fonts by the font table")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fswiss\fcharset0 Tahoma;}{\f1\fmodern Lucida Console;}}\f0 a\f1 b})")
        << u"ab"_s << QStringList{u"a|family=Tahoma,!fixed"_s, u"b|family=Lucida Console,fixed"_s};
    QTest::newRow("font table without inner groups")
        << QByteArray(R"({\rtf1{\fonttbl\f0\fnil Arial;\f1\fnil Courier;}\f1 c})") << u"c"_s
        << QStringList{u"c|family=Courier"_s};
    // The escapes are bytes of the code page: E7 is "ç", E3 "ã", 80 "€" and C9 "É".
    QTest::newRow("windows-1252 escapes")
        << QByteArray(R"({\rtf1\ansi\ansicpg1252 a\'e7\'e3o \'80 \'C9})") << u"ação € É"_s << QStringList{};
    // In a symbol font B7 becomes a real bullet character, and the symbol family isn't carried
    // over, since the character must show in any font. After the group, Tahoma is back.
    QTest::newRow("symbol font bullet")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Tahoma;}{\f1\fcharset2 Symbol;}}\f0 x{\f1\'b7}y})") << u"x•y"_s
        << QStringList{u"y|family=Tahoma"_s, u"•|family="_s};
    QTest::newRow("u with fallback skipped") << QByteArray(R"({\rtf1 a\u231?b})") << u"açb"_s << QStringList{};
    QTest::newRow("u with an escape as fallback") << QByteArray(R"({\rtf1 \u231\'e7!})") << u"ç!"_s << QStringList{};
    QTest::newRow("uc2") << QByteArray(R"({\rtf1\uc2 \u231??x})") << u"çx"_s << QStringList{};
    QTest::newRow("uc0") << QByteArray(R"({\rtf1\uc0 \u231 x})") << u"çx"_s << QStringList{};
    QTest::newRow("uc belongs to its group")
        << QByteArray(R"({\rtf1 {\uc2 \u231??}\u233?x})") << u"çéx"_s << QStringList{};
    // Three characters are announced but only one comes before the brace. The rest of the count is
    // dropped there; otherwise "yz" would be lost.
    QTest::newRow("fallback ends at a brace") << QByteArray(R"({\rtf1\uc3 {\u231?}yz})") << u"çyz"_s << QStringList{};
    // Numbers above 32767 are written as negative ones. Adding 65536 gives D83D and DE00, the two
    // halves of U+1F600, and F0B7, a symbol font's bullet, which becomes "•".
    QTest::newRow("negative u and surrogate pair")
        << QByteArray(R"({\rtf1 \u-10179?\u-8704? \u-3913?})") << u"\U0001F600 •"_s << QStringList{};
    // The \par is the substitute here and is skipped, so the text stays in one paragraph.
    QTest::newRow("a fallback counts a control word")
        << QByteArray(R"({\rtf1 a\u231\par b})") << u"açb"_s << QStringList{};
    QTest::newRow("a fallback counts symbols and escapes")
        << QByteArray(R"({\rtf1\uc2 a\u231\{\'e9b})") << u"açb"_s << QStringList{};
    // The \bin word with its two data bytes is one substitute. Were the bytes not skipped as well,
    // "xy" would show up as text.
    QTest::newRow("binary data in a fallback is still skipped")
        << QByteArray(R"({\rtf1 a\u231\bin2 xyb})") << u"açb"_s << QStringList{};
    QTest::newRow("u keeps the formats") << QByteArray(R"({\rtf1 {\b \u231?}})") << u"ç"_s << QStringList{u"ç|bold"_s};
    QTest::newRow("escaped braces and backslash") << QByteArray(R"({\rtf1 \{\}\\})") << u"{}\\"_s << QStringList{};
    // \~ gives a no-break space and \_ a no-break hyphen, U+2011; the optional hyphen \- leaves
    // nothing in the text.
    QTest::newRow("typographic symbols")
        << QByteArray(R"({\rtf1 a\~b\emdash c\endash d\lquote e\rquote\ldblquote f\rdblquote\bullet\_\-})")
        << u"a\u00A0b—c–d‘e’“f”•\u2011"_s << QStringList{};
    // Known destinations are skipped by their name, unknown ones because of the \* before them.
    QTest::newRow("destinations skipped")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fswiss Tahoma;}}{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}})"
                      R"({\*\generator Gen 1.0;}{\pict\pngblip 89504e47}{\*\unknown x}{\header h}visible})")
        << u"visible"_s << QStringList{};
    QTest::newRow("list table skipped")
        << QByteArray(R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}}}}{\listoverridetable x}ok})")
        << u"ok"_s << QStringList{};
    QTest::newRow("unknown control words ignored")
        << QByteArray(R"({\rtf1 \foo a\bar12 b\baz-3 c})") << u"abc"_s << QStringList{};
    // The three data bytes are "{}}". Counted as braces they would close the groups too early and
    // lose the "b".
    QTest::newRow("bin data skipped") << QByteArray(R"({\rtf1 a{\pict\bin3 {}}}b})") << u"ab"_s << QStringList{};
    // The field's instruction is skipped and only its stored result is shown, with its formats.
    QTest::newRow("field result shown") << QByteArray(
                                               R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\ul link}}}})")
                                        << u"link"_s << QStringList{u"link|underline"_s};
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b\v c\v0 d})") << u"abd"_s << QStringList{};
    QTest::newRow("unicode alternate") << QByteArray(R"({\rtf1 {\upr{a}{\*\ud{b}}}})") << u"b"_s << QStringList{};
    QTest::newRow("nothing after the document") << QByteArray(R"({\rtf1 a}b)") << u"a"_s << QStringList{};
    // A tab stands between two cells and a paragraph end after the row, so the last \cell of a row
    // adds no tab.
    QTest::newRow("table cells and rows")
        << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\intbl A\cell B\cell\row\pard after})") << u"A\tB\nafter"_s
        << QStringList{};
    // An escape has exactly two digits, so \'0db is the byte 0D, which is dropped, and the letter
    // "b". A real tab in the input is kept.
    QTest::newRow("control characters dropped")
        << QByteArray("{\\rtf1 a\x01\x1f\\'00\\'0db\tc}") << u"ab\tc"_s << QStringList{};
    // The codes are U+2029, U+FDD0 (from -560 + 65536 = 64976) and U+FFFC. QTextDocument uses such
    // characters for its own structure, so each is replaced by U+FFFD.
    QTest::newRow("document structure characters never come from the input")
        << QByteArray(R"({\rtf1 a\u8233?b\u-560?c\u65532?})") << u"a\uFFFDb\uFFFDc\uFFFD"_s << QStringList{};
}

void TstRtfReader::textAndFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QStringList, spans);

    QTextDocument doc;
    RtfReader reader;
    QVERIFY(reader.read(rtf, doc));
    QCOMPARE(blockTexts(doc), text);
    for (const QString &item : spans) {
        // The last bar is the separator, so a span could itself contain one.
        const qsizetype bar = item.lastIndexOf(u'|');
        const QString failure = checkSpan(doc, item.left(bar), item.mid(bar + 1).split(u','));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

// The third column is a string of listMarks(). It shows that the bullet or number leaves the text
// and becomes a list format of the paragraph.
void TstRtfReader::paragraphs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lists");

    // \pntext is what readers without lists would show, so it is left out of the text but still
    // marks the paragraph as an item. \pard ends the list.
    QTest::newRow("wordpad bullets (pntext and pn)")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Tahoma;}{\\f1\\fcharset2 Symbol;}}\n"
                      "\\pard intro\\par\n"
                      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                      "\\fi-360\\li720 first\\par\n"
                      "{\\pntext\\f1\\'B7\\tab}second\\par\n"
                      "\\pard after\\par\n}")
        << u"intro\nfirst\nsecond\nafter"_s << u".**."_s;
    QTest::newRow("word bullets (listtext and ls)")
        << QByteArray(R"({\rtf1{\fonttbl{\f0 Calibri;}{\f3\fbidi\fcharset2 Symbol;}})"
                      R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}}\listid1}})"
                      R"({\*\listoverridetable{\listoverride\listid1\ls1}})"
                      R"(\pard{\listtext\pard\plain\f3 \'b7\tab}\ls1\ilvl0 one\par)"
                      R"({\listtext\pard\plain\f3 \'b7\tab}two\par\pard end})")
        << u"one\ntwo\nend"_s << u"**."_s;
    // The kind of list is taken from the stored label: "1." makes a decimal list. In the expected
    // "11." the dot is the third paragraph, outside the list.
    QTest::newRow("numbered listtext")
        << QByteArray(R"({\rtf1\pard{\listtext 1.\tab}\ls2 a\par{\listtext 2.\tab}b\par\pard c})") << u"a\nb\nc"_s
        << u"11."_s;
    QTest::newRow("numbered pn")
        << QByteArray(R"({\rtf1\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}\fi-360\li720 x\par)"
                      R"({\pntext 2.\tab}y\par})")
        << u"x\ny"_s << u"11"_s;
    // Here no paragraph has a label of its own; the \pn settings make both of them items until
    // \pard.
    QTest::newRow("pn without pntext lasts until pard")
        << QByteArray(R"({\rtf1\pard{\*\pn\pnlvlblt{\pntxtb\'b7}}a\par b\par\pard c})") << u"a\nb\nc"_s << u"**."_s;
    QTest::newRow("letters in listtext") << QByteArray(R"({\rtf1{\pntext a)\tab}p\par{\pntext b)\tab}q})") << u"p\nq"_s
                                         << u"aa"_s;
    // Some texts have no list markup, only a typed bullet and a tab. Both are removed and the
    // paragraph becomes an item; 95 is the bullet in Windows-1252.
    QTest::newRow("bullet character and tab")
        << QByteArray(R"({\rtf1 \'95\tab item one\par \bullet\tab item two\par plain})")
        << u"item one\nitem two\nplain"_s << u"**."_s;
    // U+2022 gives a disc and U+25AA, number 9642, a square.
    QTest::newRow("u bullet and tab") << QByteArray(R"({\rtf1 \u8226?\tab x\par \u9642?\tab y})") << u"x\ny"_s
                                      << u"*s"_s;
    // Bullet and tab are needed together at the start of a paragraph. Without the tab, or after
    // other text as in the next row, the bullet stays a character.
    QTest::newRow("bullet without tab stays text")
        << QByteArray(R"({\rtf1 \bullet  not a list\par \bullet})") << u"• not a list\n•"_s << u".."_s;
    QTest::newRow("bullet in the middle stays text") << QByteArray(R"({\rtf1 a\bullet\tab b})") << u"a•\tb"_s << u"."_s;
    // The last item has no \par, so the list format must also be applied when the document ends.
    QTest::newRow("list item last in the document")
        << QByteArray(R"({\rtf1 text\par{\pntext \'95\tab}only})") << u"text\nonly"_s << u".*"_s;
    QTest::newRow("empty paragraph ends a list")
        << QByteArray(R"({\rtf1 \bullet\tab a\par\par \bullet\tab b})") << u"a\n\nb"_s << u"*.*"_s;
}

void TstRtfReader::paragraphs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, lists);

    QTextDocument doc;
    QVERIFY(readRtf(rtf, doc));
    QCOMPARE(blockTexts(doc), text);
    QCOMPARE(listMarks(doc), lists);
    // Neighbouring items of the same kind form one list (so numbers count on).
    for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
        const QTextList *a = b.textList();
        const QTextList *c = b.next().textList();
        // Neighbours of different kinds may be in different lists. For the same kind the pointers
        // must be equal, because a new list would start its numbers again.
        if (a && c && a->format().style() == c->format().style())
            QCOMPARE(a, c);
    }
}

void TstRtfReader::alignmentAndIndents()
{
    QTextDocument doc;
    QVERIFY(readRtf(QByteArray(R"({\rtf1\pard\qc centre\par\pard\qr right\par\pard\qj\li720\fi-360\sb120\sa240 just)"
                               R"(\par\pard left\par\pard\qr last})"),
                    doc));
    // The numbers of blocks is checked first, since the next() calls below rely on it.
    QCOMPARE(doc.blockCount(), 5);
    const QTextBlock centre = doc.begin();
    const QTextBlock right = centre.next();
    const QTextBlock just = right.next();
    const QTextBlock left = just.next();
    // The mask removes the vertical bits, so only the horizontal alignment is compared.
    QCOMPARE(centre.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(right.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(just.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    QCOMPARE(just.blockFormat().leftMargin(), 48.0); // 720 twips = half an inch = 48 pixels
    // 15 twips make one pixel: -360 gives -24, 120 gives 8 and 240 gives 16. The negative indent
    // pulls the first line to the left of the margin.
    QCOMPARE(just.blockFormat().textIndent(), -24.0);
    QCOMPARE(just.blockFormat().topMargin(), 8.0);
    QCOMPARE(just.blockFormat().bottomMargin(), 16.0);
    // \pard has put back both the alignment and the margins of the justified paragraph.
    QCOMPARE(left.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(left.blockFormat().leftMargin(), 0.0);
    // The last paragraph keeps its properties although the document's group has closed.
    QCOMPARE(left.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TstRtfReader::replacesPreviousContentAndKeepsUndoSetting()
{
    QTextDocument doc;
    doc.setPlainText(u"old text\nold"_s);
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(readRtf(QByteArray(R"({\rtf1 new})"), doc));
    QCOMPARE(doc.toPlainText(), u"new"_s);
    // Undo is switched on as before, but there is nothing to undo, so the user can't bring the old
    // text back, and the document doesn't count as modified.
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(!doc.isUndoAvailable());
    QVERIFY(!doc.isModified());
}

void TstRtfReader::notRtfIsPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    // Valid UTF-8 is read as such, and CR LF, LF and a lone CR each end one line.
    QTest::newRow("utf-8 lines") << QByteArray("a\xC3\xA7\xC3\xA3o\r\nduas\nlinhas\rtr\xC3\xAAs")
                                 << u"ação\nduas\nlinhas\ntrês"_s;
    // E7 followed by E3 isn't valid UTF-8, so the bytes are taken as Windows-1252.
    QTest::newRow("windows-1252") << QByteArray("a\xE7\xE3o \x80") << u"ação €"_s;
    // The "{\rtf" at the start decides. Anything else is shown as it is, braces and backslashes
    // included.
    QTest::newRow("almost rtf") << QByteArray("{\\rt x}") << u"{\\rt x}"_s;
}

void TstRtfReader::notRtfIsPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTextDocument doc;
    // False says that the input wasn't RTF, not that nothing was loaded: the document holds the
    // plain text all the same.
    QVERIFY(!readRtf(bytes, doc));
    QCOMPARE(blockTexts(doc), text);
}

// Input that is cut off, unbalanced, oversized or random. The reader must come to an end and keep
// the text it had read before the damage; where a row expects more, it also tests how reading goes
// on.
void TstRtfReader::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // Text that must survive (empty: nothing in particular).
    QTest::addColumn<QString>("survives");

    QTest::newRow("header only") << QByteArray("{\\rtf") << QString();
    QTest::newRow("not closed") << QByteArray("{\\rtf1 abc") << u"abc"_s;
    QTest::newRow("not closed inside groups") << QByteArray("{\\rtf1 abc{\\b def{\\i") << u"abcdef"_s;
    // The first closing brace ends the document, so the other braces and the "b" are ignored.
    QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}}}b") << u"a"_s;
    QTest::newRow("closing and opening braces") << QByteArray("{\\rtf1 x}}}{{{y") << u"x"_s;
    QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 x\\") << u"x"_s;
    QTest::newRow("truncated escape") << QByteArray("{\\rtf1 x\\'") << u"x"_s;
    QTest::newRow("half escape") << QByteArray("{\\rtf1 x\\'4") << u"x"_s;
    // An escape without valid digits is dropped by itself; the two letters after it remain text.
    QTest::newRow("escape without hexadecimal digits") << QByteArray("{\\rtf1 \\'zz ok}") << u"zz ok"_s;
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 x\\par") << u"x"_s;
    QTest::newRow("truncated parameter") << QByteArray("{\\rtf1 x\\fs-") << u"x"_s;
    QTest::newRow("truncated u") << QByteArray("{\\rtf1 x\\u") << u"x"_s;
    QTest::newRow("truncated star") << QByteArray("{\\rtf1 x{\\*") << u"x"_s;
    // The numbers go beyond 32 or even 64 bits, or to their edges, so converting, scaling and
    // indexing with them must not overflow.
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1 \\fs99999999999999999999 a\\u99999999999 b\\uc999999999 c\\li-99999999999999\\fi"
                      "-2147483648\\sb2147483647\\cf2147483647 d\\ilvl99999\\pnlvl-5\\f99999999999 e}")
        << u"a"_s;
    QTest::newRow("bin beyond the end") << QByteArray("{\\rtf1 a\\bin99999999999 b}") << u"a"_s;
    // A negative length skips nothing, so the text goes on at "b".
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_s;
    QTest::newRow("very long control word")
        << (QByteArray("{\\rtf1 a\\") + QByteArray(200000, 'x') + QByteArray(" b}")) << u"ab"_s;
    QTest::newRow("very long parameter") << (QByteArray("{\\rtf1 a\\fs") + QByteArray(200000, '9') + QByteArray(" b}"))
                                         << u"ab"_s;
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 \\u-10179? x \\u-8704?\\u-10179?}") << u" x "_s;
    // The length is given because of the NUL: eight bytes before it, the NUL, "b" and the brace
    // make 11.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << u"ab"_s;
    // A reader that called itself for each brace could run out of stack here. The closing braces
    // must still be counted in full, or " after" would be lost.
    QTest::newRow("deep nesting closed") << (QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "deep" +
                                             QByteArray(200000, '}') + " after}")
                                         << u"deep after"_s;
    QTest::newRow("deep nesting never closed") << (QByteArray("{\\rtf1 x") + QByteArray(1000000, '{') + "y") << u"xy"_s;
    // Inside a skipped destination the depth has to be counted too, so that the text after its
    // real end is shown.
    QTest::newRow("deep skipped destination") << (QByteArray("{\\rtf1 {\\*\\x ") + QByteArray(200000, '{') + "hidden" +
                                                  QByteArray(200000, '}') + "} visible}")
                                              << u" visible"_s;
    QTest::newRow("deep formatting groups") << ([] {
        QByteArray b("{\\rtf1 ");
        for (int i = 0; i < 100000; ++i)
            b += "{\\b\\i\\fs30 z";
        return b;
    }()) << u"zzz"_s;
    // The rows built by a lambda are computed once, when the data function runs.
    QTest::newRow("huge font table") << ([] {
        QByteArray b("{\\rtf1{\\fonttbl");
        for (int i = 0; i < 100000; ++i)
            b += "{\\f" + QByteArray::number(i) + "\\fcharset2 Symbol;}";
        return b + "}\\f5 \\'b7 ok}";
    }()) << u"ok"_s;
    // A million entries, then a colour number near the end of the table; only the text is checked.
    QTest::newRow("huge colour table") << (QByteArray("{\\rtf1{\\colortbl") + QByteArray(1000000, ';') +
                                           "}\\cf999999 ok}")
                                       << u"ok"_s;
    QTest::newRow("long list text") << (QByteArray("{\\rtf1{\\pntext ") + QByteArray(100000, '7') + "}item}")
                                    << u"item"_s;
    QTest::newRow("long font name") << (QByteArray("{\\rtf1{\\fonttbl{\\f0 ") + QByteArray(100000, 'N') + ";}}\\f0 ok}")
                                    << u"ok"_s;
    // These words stand in the document's own group, without braces around them. If they started a
    // skip there, the rest of the document would vanish.
    QTest::newRow("destinations in the document group")
        << QByteArray("{\\rtf1\\fonttbl\\info\\pict\\colortbl kept}") << u"kept"_s;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QTest::newRow("random bytes") << ([] {
        QRandomGenerator gen(20240611);
        QByteArray b("{\\rtf1 start ");
        for (int i = 0; i < 1000000; ++i)
            b += char(gen.bounded(256));
        return b;
    }()) << u"start "_s;
    // Random bytes seldom form control words; drawing from characters common in RTF produces many
    // more of them.
    QTest::newRow("random control text") << ([] {
        QRandomGenerator gen(7);
        static const char alphabet[] = "{}\\'*ubinfsclpar0123456789- ;?\r\n";
        QByteArray b("{\\rtf1 start ");
        // The -1 leaves out the NUL that ends the string literal; bounded() never returns its
        // upper bound.
        for (int i = 0; i < 1000000; ++i)
            b += alphabet[gen.bounded(int(sizeof(alphabet) - 1))];
        return b;
    }()) << u"start "_s;
}

void TstRtfReader::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, survives);

    QTextDocument doc;
    RtfReader reader;
    // Even badly broken RTF counts as RTF, so read() returns true for every row.
    QVERIFY(reader.read(rtf, doc));
    if (!survives.isEmpty())
        QVERIFY2(blockTexts(doc).contains(survives), qPrintable(blockTexts(doc).left(200)));
    // The document stays usable.
    QTextCursor c(&doc);
    // Typing at the end shows that the reader left the document in a state that can still be
    // edited.
    c.movePosition(QTextCursor::End);
    c.insertText(u"!"_s);
    QVERIFY(doc.toPlainText().endsWith(u'!'));
}

// The last column says whether a limit must stop the reading. Units that produce characters or
// paragraphs reach one; units that produce little or nothing are read to the end.
void TstRtfReader::huge_data()
{
    QTest::addColumn<QByteArray>("unit"); // repeated to fill 50 MB
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<bool>("truncated"); // a limit stops the reading

    QTest::newRow("text") << QByteArray("abcdefghij") << QByteArray("{\\rtf1 ") << true;
    QTest::newRow("paragraphs") << QByteArray("x\\par ") << QByteArray("{\\rtf1 ") << true;
    QTest::newRow("empty paragraphs") << QByteArray("\\par") << QByteArray("{\\rtf1 ") << true;
    QTest::newRow("format changes") << QByteArray("{\\b x}\\i y\\i0 ") << QByteArray("{\\rtf1 ") << true;
    QTest::newRow("escapes") << QByteArray("\\'e7\\u231?") << QByteArray("{\\rtf1 ") << true;
    // Going deeper than the depth limit isn't a truncation, so the flag stays false.
    QTest::newRow("open braces") << QByteArray("{") << QByteArray("{\\rtf1 ") << false;
    QTest::newRow("empty groups") << QByteArray("{}") << QByteArray("{\\rtf1 ") << false;
    QTest::newRow("skipped destination") << QByteArray("text {\\b x} ") << QByteArray("{\\rtf1 {\\*\\x ") << false;
    QTest::newRow("unknown control words") << QByteArray("\\foo12 ") << QByteArray("{\\rtf1 ") << false;
    QTest::newRow("fallback skips") << QByteArray("\\uc16 \\u231 ") << QByteArray("{\\rtf1 ") << false;
    // Without a prefix the input isn't RTF; the limits hold for plain text as well.
    QTest::newRow("plain text") << QByteArray("line of text\r\n") << QByteArray() << true;
}

void TstRtfReader::huge()
{
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, prefix);
    QFETCH(bool, truncated);

    const qsizetype target = 50 * 1024 * 1024;
    // The +1 makes up for the rounding of the division: a 10-byte unit is repeated 5,242,881
    // times, just over the 52,428,800 bytes wanted.
    const QByteArray input = prefix + unit.repeated(target / unit.size() + 1);

    QTextDocument doc;
    RtfReader reader;
    // The return value isn't checked because the plain text row gives false.
    reader.read(input, doc);
    QCOMPARE(reader.wasTruncated(), truncated);
    const RtfReader::Limits limits;
    // characterCount() includes the separator that closes the last paragraph, hence the +1.
    QVERIFY(doc.characterCount() <= limits.maxChars + 1);
    QVERIFY(doc.blockCount() <= limits.maxParagraphs);
}

void TstRtfReader::limits()
{
    RtfReader::Limits limits;
    limits.maxChars = 10;
    limits.maxParagraphs = 3;
    limits.maxDepth = 4;

    // One reader is used for all the inputs below, so the test also shows that each read() starts
    // with fresh flags.
    RtfReader reader(limits);
    QTextDocument doc;
    reader.read(QByteArray(R"({\rtf1 0123456789abcdef})"), doc);
    QVERIFY(reader.wasTruncated());
    // The text is cut after exactly maxChars characters, with no further sign in the document.
    QCOMPARE(doc.toPlainText(), u"0123456789"_s);

    reader.read(QByteArray(R"({\rtf1 a\par b\par c\par d\par e})"), doc);
    QVERIFY(reader.wasTruncated());
    // Three paragraphs fit; the \par that would open a fourth one stops the reading.
    QCOMPARE(doc.toPlainText(), u"a\nb\nc"_s);

    // Groups deeper than the limit share the deepest state: the bold of level 5 outlives its group.
    reader.read(QByteArray(R"({\rtf1{{{{\b x}y}}}z})"), doc);
    QVERIFY(!reader.wasTruncated());
    QVERIFY(!reader.wasMalformed());
    QCOMPARE(doc.toPlainText(), u"xyz"_s);
    // The document's group is level 1 and the four braces lead to level 5. With a limit of 4 the
    // bold lands on level 4, which closes before "z", so "z" must be plain again.
    QCOMPARE(checkSpan(doc, u"z"_s, {u"!bold"_s}), QString());

    reader.read(QByteArray(R"({\rtf1 fine})"), doc);
    QVERIFY(!reader.wasTruncated());
    QVERIFY(!reader.wasMalformed());
    reader.read(QByteArray(R"({\rtf1 {cut)"), doc);
    // The two groups are still open at the end of the input, which is a fault in the RTF but not a
    // truncation.
    QVERIFY(reader.wasMalformed());
}

void TstRtfReader::loadFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Ajuda.HLP"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({\rtf1\ansi\ansicpg1252 Fun\'e7\'e3o})");
    // Closing writes out the buffered bytes; loadRtfFile() opens the file by its path and has to
    // find them there.
    f.close();

    QTextDocument doc;
    QString error;
    QVERIFY(loadRtfFile(path, doc, &error));
    QCOMPARE(doc.toPlainText(), u"Função"_s);
    QVERIFY(error.isEmpty());

    // A missing file leaves the document as it was and says why.
    QVERIFY(!loadRtfFile(dir.filePath(u"Falta.HLP"_s), doc, &error));
    // The text of the load before is still there, so a view doesn't go blank because of a missing
    // file.
    QCOMPARE(doc.toPlainText(), u"Função"_s);
    QVERIFY(error.contains(u"Falta.HLP"_s));

    // So does a file above the size limit.
    error.clear();
    // The last argument lowers the size limit to 10 bytes, less than the file has. The error was
    // cleared before, so the text found afterwards comes from this call.
    QVERIFY(!loadRtfFile(path, doc, &error, 10));
    QCOMPARE(doc.toPlainText(), u"Função"_s);
    QVERIFY(!error.isEmpty());

#if !defined(_WIN32)
    // A FIFO under a help file's name is refused at once, as a missing file is: nothing waits for
    // a writer.
    const QString fifo = dir.filePath(u"Fila.HLP"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Starts as true, so the check below can pass only if the call really ran and returned false.
    bool loaded = true;
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here; the
    // helper fails the test if the load waits.
    QVERIFY2(test::finishesWithoutWaiting(fifo, [&] { loaded = loadRtfFile(fifo, doc, &error); }),
             "the help file reader waited on a FIFO");
    QVERIFY(!loaded);
    QCOMPARE(doc.toPlainText(), u"Função"_s);
    QVERIFY(error.contains(u"Fila.HLP"_s));
#endif
}

// A GUI application is started because the documents work with fonts and text formats.
QTEST_MAIN(TstRtfReader)
#include "tst_rtfreader.moc"
