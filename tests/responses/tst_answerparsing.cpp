#include "base/Utf8Text.h"
#include "responses/AnswerFields.h"
#include "responses/AnswerPieces.h"
#include "responses/Base64.h"
#include "responses/DecodedDocument.h"

#include <QTest>

using namespace kovrex;

namespace {

QStringList fieldsOf(const QByteArray &answer)
{
    const AnswerFields fields(answer);
    QStringList out;
    for (qsizetype i = 0; i < fields.count(); ++i)
        out << QString::fromUtf8(fields.at(i)->toByteArray());
    // forEach must give the same fields as at().
    QStringList walked;
    fields.forEach(0, fields.count() - 1, [&](QByteArrayView f) {
        walked << QString::fromUtf8(f.toByteArray());
        return true;
    });
    if (walked != out)
        qFatal("forEach and at disagree");
    return out;
}

QStringList piecesOf(const QByteArray &answer)
{
    QStringList out;
    for (const QByteArrayView p : AnswerPieces::split(answer))
        out << QString::fromUtf8(p.toByteArray());
    return out;
}

QStringList displayLines(const DecodedDocument &document)
{
    if (!document.hasLines())
        return {};
    QString text;
    document.appendDisplayLines(text);
    return text.split(QLatin1Char('\n'));
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

} // namespace

class TstAnswerParsing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields and pieces of the same answer differ on empty fields, line ends and quotes.
    void fieldsAndPieces_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("plain") << QByteArray("123456|06000|0000|ok") << list({"123456", "06000", "0000", "ok"})
                               << list({"123456", "06000", "0000", "ok"});
        QTest::newRow("leading bar") << QByteArray("|06000|x") << list({"", "06000", "x"}) << list({"06000", "x"});
        QTest::newRow("two bars") << QByteArray("1|06000||x") << list({"1", "06000", "", "x"})
                                  << list({"1", "06000", "x"});
        QTest::newRow("trailing bar") << QByteArray("1|06000|x|") << list({"1", "06000", "x"})
                                      << list({"1", "06000", "x"});
        QTest::newRow("trailing two bars") << QByteArray("1|2||") << list({"1", "2", ""}) << list({"1", "2"});
        QTest::newRow("only a bar") << QByteArray("|") << list({""}) << QStringList();
        QTest::newRow("empty") << QByteArray() << QStringList() << QStringList();
        QTest::newRow("CR LF inside") << QByteArray("1|06\r\n000|x") << list({"1", "06", "000", "x"})
                                      << list({"1", "06", "000", "x"});
        QTest::newRow("LF before bar") << QByteArray("1|a\n|b") << list({"1", "a", "", "b"}) << list({"1", "a", "b"});
        QTest::newRow("CR before bar is one line end")
            << QByteArray("1|a\r|b") << list({"1", "a", "b"}) << list({"1", "a", "b"});
        QTest::newRow("lone CR") << QByteArray("1|a\rb") << list({"1", "a", "b"}) << list({"1", "a", "b"});
        QTest::newRow("CR CR") << QByteArray("1\r\r2") << list({"1", "", "2"}) << list({"1", "2"});
        QTest::newRow("line ends at piece start skipped")
            << QByteArray("1|\r\n06000") << list({"1", "", "06000"}) << list({"1", "06000"});
        QTest::newRow("double quotes") << QByteArray("1|06000|\"a|b\"|c") << list({"1", "06000", "\"a", "b\"", "c"})
                                       << list({"1", "06000", "\"a|b\"", "c"});
        QTest::newRow("single quotes") << QByteArray("1|x'a|\nb'y|c") << list({"1", "x'a", "", "b'y", "c"})
                                       << list({"1", "x'a|\nb'y", "c"});
        QTest::newRow("other quote inside")
            << QByteArray("1|\"it's|ok\"|c") << list({"1", "\"it's", "ok\"", "c"}) << list({"1", "\"it's|ok\"", "c"});
        QTest::newRow("unclosed quote") << QByteArray("1|\"06000|x") << list({"1", "\"06000", "x"})
                                        << list({"1", "\"06000|x"});
        QTest::newRow("quote in first piece joins the code")
            << QByteArray("'1|06000'|x") << list({"'1", "06000'", "x"}) << list({"'1|06000'", "x"});
        QTest::newRow("code with blank") << QByteArray("1|06000 |x") << list({"1", "06000 ", "x"})
                                         << list({"1", "06000 ", "x"});
        QTest::newRow("blank kept at piece start")
            << QByteArray("1| 06000") << list({"1", " 06000"}) << list({"1", " 06000"});
    }
    void fieldsAndPieces()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, pieces);
        QCOMPARE(fieldsOf(answer), fields);
        QCOMPARE(piecesOf(answer), pieces);
    }

    void pieceLimit()
    {
        const QByteArray answer("a|b|c|d|e");
        QCOMPARE(AnswerPieces::split(answer, 2).size(), 2);
        QCOMPARE(AnswerPieces::piece(answer, 3)->toByteArray(), QByteArray("d"));
        QVERIFY(!AnswerPieces::piece(answer, 5).has_value());
        QVERIFY(!AnswerPieces::piece(QByteArray(), 0).has_value());
    }

    // Fields beyond the indexed ones are reached by scanning and agree with the simple rule.
    void manyFields()
    {
        QByteArray answer;
        for (int i = 0; i < 100; ++i)
            answer += QByteArray::number(i) + (i % 7 == 3 ? "\r\n" : "|");
        const AnswerFields fields(answer);
        QCOMPARE(fields.count(), 100);
        QCOMPARE(fields.at(99)->toByteArray(), QByteArray("99"));
        QCOMPARE(fields.at(40)->toByteArray(), QByteArray("40"));
        QVERIFY(!fields.at(100).has_value());
        QByteArray joined;
        fields.forEach(30, 34, [&](QByteArrayView f) {
            joined += f.toByteArray();
            return true;
        });
        QCOMPARE(joined, QByteArray("3031323334"));
    }

    void base64_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("decoded");
        const QByteArray xml("<CFe><infCFe>Ação</infCFe></CFe>");
        const QByteArray b64 = xml.toBase64();
        QTest::newRow("plain") << b64 << xml;
        QByteArray broken = b64;
        broken.insert(10, "\r\n");
        broken.insert(4, "  ");
        broken.insert(20, "\n");
        broken.append("\r\n");
        QTest::newRow("line breaks and blanks") << broken << xml;
        QTest::newRow("no padding") << QByteArray("TWE") << QByteArray("Ma");
        QTest::newRow("padding") << QByteArray("TWE=") << QByteArray("Ma");
        QTest::newRow("one char left over") << QByteArray("TWFuQ") << QByteArray("Man");
        QTest::newRow("outside alphabet") << QByteArray("T*W-F_u.") << QByteArray("Man");
        QTest::newRow("high bytes skipped") << QByteArray("TW\xC3\xA7"
                                                          "Fu")
                                            << QByteArray("Man");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("only garbage") << QByteArray("!!!\r\n") << QByteArray();
    }
    void base64()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, decoded);
        QCOMPARE(Base64::decode(text), decoded);
        // Fed in pieces of any size it is the same as joined.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            Base64 decoder;
            decoder.feed(QByteArrayView(text).first(cut));
            decoder.feed(QByteArrayView(text).sliced(cut));
            QCOMPARE(decoder.finish(), decoded);
        }
    }

    void base64AgreesWithQt()
    {
        QByteArray bytes;
        for (int i = 0; i < 5000; ++i)
            bytes.append(char((i * 7919) & 0xFF));
        QCOMPARE(Base64::decode(bytes.toBase64()), bytes);
        QByteArray wrapped = bytes.toBase64();
        for (qsizetype i = 76; i < wrapped.size(); i += 78)
            wrapped.insert(i, "\r\n");
        QCOMPARE(Base64::decode(wrapped), QByteArray::fromBase64(wrapped));
    }

    void documentLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR LF") << QByteArray("<a>\r\n<b/>\r\n</a>\r\n") << list({"<a>", "<b/>", "</a>"})
                               << QByteArray("<a>\r\n<b/>\r\n</a>\r\n");
        QTest::newRow("LF only") << QByteArray("<a>\n<b/>\n</a>\n") << list({"<a>", "<b/>", "</a>"})
                                 << QByteArray("<a>\r\n<b/>\r\n</a>\r\n");
        QTest::newRow("CR only") << QByteArray("a\rb") << list({"a", "b"}) << QByteArray("a\r\nb\r\n");
        QTest::newRow("unterminated") << QByteArray("<CFe/>") << list({"<CFe/>"}) << QByteArray("<CFe/>\r\n");
        QTest::newRow("empty lines kept")
            << QByteArray("a\n\n\nb\n\n") << list({"a", "", "", "b", ""}) << QByteArray("a\r\n\r\n\r\nb\r\n\r\n");
        QTest::newRow("only a line end") << QByteArray("\n") << list({""}) << QByteArray("\r\n");
        QTest::newRow("empty") << QByteArray() << QStringList() << QByteArray();
        QTest::newRow("zero byte ends it")
            << QByteArray("a\nb\0c\nd", 7) << list({"a", "b"}) << QByteArray("a\r\nb\r\n");
        QTest::newRow("zero byte first") << QByteArray("\0abc", 4) << QStringList() << QByteArray();
        QTest::newRow("c-cedilla") << QByteArray("<x>a\xC3\xA7\xC3\xA3o</x>") << list({"<x>ação</x>"})
                                   << QByteArray("<x>a\xC3\xA7\xC3\xA3o</x>\r\n");
        QTest::newRow("invalid UTF-8 kept in file")
            << QByteArray("a\xFF\nb\xC3") << (QStringList{QStringLiteral("a\uFFFD"), QStringLiteral("b\uFFFD")})
            << QByteArray("a\xFF\r\nb\xC3\r\n");
        QTest::newRow("BOM kept") << QByteArray("\xEF\xBB\xBF<a/>") << QStringList{QStringLiteral("\uFEFF<a/>")}
                                  << QByteArray("\xEF\xBB\xBF<a/>\r\n");
    }
    void documentLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saved);
        const DecodedDocument document(bytes);
        QCOMPARE(displayLines(document), lines);
        QCOMPARE(document.lineCount(), lines.size());
        QCOMPARE(document.savedBytes(), saved);
    }

    void utf8Lenient()
    {
        QCOMPARE(Utf8Text::decode("a\xC3\xA7"), QStringLiteral("aç"));
        QCOMPARE(Utf8Text::decode("\xC3|"), QStringLiteral("\uFFFD|"));
        // One replacement per maximal ill-formed subpart, as the answer decoding of every page.
        QCOMPARE(Utf8Text::decode("\xE2\x82"
                                  "a"),
                 QStringLiteral("\uFFFDa"));
        QCOMPARE(Utf8Text::decode("\xF0\x9F\x98"), QStringLiteral("\uFFFD"));
        QCOMPARE(Utf8Text::decode("\xED\xA0\x80"), QStringLiteral("\uFFFD\uFFFD\uFFFD"));
        QCOMPARE(Utf8Text::decode("\xC0\xAF"), QStringLiteral("\uFFFD\uFFFD"));
        QCOMPARE(Utf8Text::decode("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(Utf8Text::decode("\xEF\xBB\xBFx"), QStringLiteral("\uFEFFx"));
        QCOMPARE(Utf8Text::decode(QByteArrayView()), QString());
        QString out = QStringLiteral("x");
        Utf8Text::append(out, "\xE2\x82\xAC");
        QCOMPARE(out, QStringLiteral("x€"));
    }
};

QTEST_GUILESS_MAIN(TstAnswerParsing)
#include "tst_answerparsing.moc"
