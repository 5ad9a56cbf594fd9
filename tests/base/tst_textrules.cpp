/*
 * Checks the text helpers: conversion between QString and Windows-1252 or UTF-8 bytes, trimming,
 * masking, line-end handling and strict integer parsing. Most slots are table-driven, with a _data
 * slot listing inputs beside the exact expected output and a short slot making one call per row.
 * The conversion rows fix what happens to characters without a byte and to malformed UTF-8, down
 * to the number of replacement characters. everyByteRoundTrips and undefinedBytes then tie the two
 * directions of Windows-1252 together.
 */
#include "base/AnsiCodec.h"
#include "base/TextRules.h"
#include "base/Windows1252.h"

#include <QTest>

using namespace kovrex;

class TstTextRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("Abc 123|") << QByteArray("Abc 123|");
        QTest::newRow("c-cedilla") << QStringLiteral("ç") << QByteArray("\xE7");
        // For these letters the byte equals the code point, for example U+00E7 and E7; the
        // characters of the 80-9F row need a table.
        QTest::newRow("accents") << QStringLiteral("ÃÉÍÓÚãéíóúÿ")
                                 << QByteArray("\xC3\xC9\xCD\xD3\xDA\xE3\xE9\xED\xF3\xFA\xFF");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("80-9F table") << QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")
                                     << QByteArray("\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94"
                                                   "\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
        // Windows-1252 assigns no character to these five bytes. The C1 control of the same value
        // stands in for each, which is what lets everyByteRoundTrips hold for all 256 bytes.
        QTest::newRow("undefined bytes as C1 controls")
            << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D") << QByteArray("\x81\x8D\x8F\x90\x9D");
        // These controls have no byte of their own: 80, 85 and 9F already belong to the euro sign,
        // the ellipsis and Ÿ. Each becomes a question mark.
        QTest::newRow("other C1 controls") << QString::fromUtf16(u"\u0080\u0085\u009F") << QByteArray("???");
        QTest::newRow("CJK") << QStringLiteral("中") << QByteArray("?");
        QTest::newRow("mixed") << QStringLiteral("a中ç€") << QByteArray("a?\xE7\x80");
        // The emoji takes two UTF-16 units but must give one question mark, so the encoder has to
        // consume the pair together.
        QTest::newRow("surrogate pair is one character") << QStringLiteral("x😀y") << QByteArray("x?y");
        // The literal is split because b is a hex digit and would otherwise be read as part of the
        // escape. The same split is used after \xC3 and \x01 below.
        QTest::newRow("lone surrogate") << QString::fromUtf16(u"a\xD800"
                                                              "b")
                                        << QByteArray("a?b");
        // There is no fallback to the similar plain letter a.
        QTest::newRow("latin extended") << QStringLiteral("ā") << QByteArray("?");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(AnsiCodec::encode(text), bytes);
    }

    // Every byte decodes to one character that encodes back to the same byte.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = AnsiCodec::decode(all);
        // One unit per byte means that a position in the text equals the byte value, which the
        // three checks at the end rely on.
        QCOMPARE(text.size(), 256);
        QCOMPARE(AnsiCodec::encode(text), all);
        QCOMPARE(text.at(0xE7), QChar(u'ç'));
        QCOMPARE(text.at(0x80), QChar(u'€'));
        QCOMPARE(text.at(0x9F), QChar(u'Ÿ'));
    }

    void decodeUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("c-cedilla") << QByteArray("\xC3\xA7") << QStringLiteral("ç");
        QTest::newRow("answer") << QByteArray("123456|06000|Emitido com sucesso|a\xC3\xA7\xC3\xA3o")
                                << QStringLiteral("123456|06000|Emitido com sucesso|ação");
        // Only the lead byte is replaced. The b after it is not a continuation byte and must
        // survive.
        QTest::newRow("lone lead byte") << QByteArray("a\xC3"
                                                      "b")
                                        << QString::fromUtf16(u"a\uFFFDb");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9!") << QString::fromUtf16(u"caf\uFFFD!");
        QTest::newRow("two bad bytes") << QByteArray("\xFF\xFE") << QString::fromUtf16(u"\uFFFD\uFFFD");
        // E2 82 is a valid start of a three-byte sequence, so the two bytes together give one
        // replacement character.
        QTest::newRow("truncated 3-byte sequence") << QByteArray("\xE2\x82z") << QString::fromUtf16(u"\uFFFDz");
        QTest::newRow("stray continuation") << QByteArray("\x80x") << QString::fromUtf16(u"\uFFFDx");
        // C0 can never start a sequence, so unlike in the truncated rows each of the two bytes is
        // replaced on its own.
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QString::fromUtf16(u"\uFFFD\uFFFD");
        QTest::newRow("truncated at the end") << QByteArray("ok\xF0\x9F\x98") << QString::fromUtf16(u"ok\uFFFD");
        // The broken E2 must not swallow the following C3, which starts a valid sequence for ç.
        QTest::newRow("truncated before a lead byte") << QByteArray("\xE2\xC3\xA7") << QString::fromUtf16(u"\uFFFDç");
        // After ED only 80 to 9F may follow, so A0 already breaks the sequence and the three bytes
        // are replaced one by one. F4 90 in the next row fails in the same way, giving four.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                        << QString::fromUtf16(u"\uFFFD\uFFFD\uFFFD\uFFFD");
        QTest::newRow("never a lead byte") << QByteArray("\xF5\xC1") << QString::fromUtf16(u"\uFFFD\uFFFD");
        // F4 8F BF BF is U+10FFFF, the highest code point; the row above U+10FFFF differs from it
        // in the second byte.
        QTest::newRow("largest") << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF", 1);
        QTest::newRow("three-byte") << QByteArray("\xE2\x82\xAC") << QStringLiteral("€");
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("😀");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodeUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(AnsiCodec::decodeUtf8(bytes), text);
    }

    // The two policies for the bytes Windows-1252 leaves undefined: shown as U+FFFD, or kept as
    // the C1 control of the same value so that the byte comes back.
    void undefinedBytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("kept");
        // The rows are named after the byte in hex, such as 8D. Their columns differ only for
        // these five bytes: U+FFFD when shown, the byte's own value when kept.
        for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QTest::addRow("%02X", b) << b << 0xFFFD << b;
        QTest::newRow("80 euro") << 0x80 << 0x20AC << 0x20AC;
        QTest::newRow("9F") << 0x9F << 0x0178 << 0x0178;
        QTest::newRow("A0") << 0xA0 << 0xA0 << 0xA0;
        QTest::newRow("7F") << 0x7F << 0x7F << 0x7F;
    }

    void undefinedBytes()
    {
        QFETCH(int, byte);
        QFETCH(int, shown);
        QFETCH(int, kept);
        QCOMPARE(int(windows1252ToUnicode(uchar(byte))), shown);
        QCOMPARE(int(windows1252ToUnicode(uchar(byte), UndefinedByte::ControlCharacter)), kept);
        // The way back starts from the kept value, because U+FFFD no longer tells which byte it
        // came from.
        QCOMPARE(unicodeToWindows1252(char16_t(kept)), byte);
    }

    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks") << QStringLiteral("  abc  ") << QStringLiteral("abc");
        QTest::newRow("controls") << QStringLiteral("\t\r\n\x01"
                                                    "abc\n\r\x1F")
                                  << QStringLiteral("abc");
        // The ending is trimmed, but the same LF CR between the two elements stays.
        QTest::newRow("LF CR of a document") << QStringLiteral("<a/>\n\r<b/>\n\r") << QStringLiteral("<a/>\n\r<b/>");
        QTest::newRow("DEL and C1") << QString::fromUtf16(u"\u007F\u0085abc\u009F") << QStringLiteral("abc");
        // The length of 5 is needed: without it fromUtf16 would stop at the leading NUL and give
        // an empty text.
        QTest::newRow("NUL") << QString::fromUtf16(u"\u0000abc\u0000", 5) << QStringLiteral("abc");
        QTest::newRow("inner kept") << QStringLiteral(" a \t b ") << QStringLiteral("a \t b");
        // U+00A0 is the first code point after the C1 controls and is not trimmed, although
        // Unicode counts it as a space.
        QTest::newRow("no-break space kept")
            << QString::fromUtf16(u"\u00A0abc\u00A0") << QString::fromUtf16(u"\u00A0abc\u00A0");
        QTest::newRow("only blanks") << QStringLiteral(" \t\r\n ") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimText(text), trimmed);
    }

    void mask()
    {
        QCOMPARE(maskText(u"12345678"), QStringLiteral("********"));
        // Each character gives one asterisk, the space and the accented letter included, so the
        // mask keeps the length of the text.
        QCOMPARE(maskText(u"ç a"), QStringLiteral("***"));
        QCOMPARE(maskText(u""), QString());
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oneLine");
        QTest::newRow("CR LF") << QStringLiteral("abc\r\ndef\r\nghi") << QStringLiteral("abcdefghi");
        QTest::newRow("LF of a plain-text memo") << QStringLiteral("abc\ndef\n") << QStringLiteral("abcdef");
        QTest::newRow("lone CR kept") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
        // A CR is dropped only directly before an LF. Here it comes after one, so the LF goes and
        // the CR stays.
        QTest::newRow("LF CR: LF removed") << QStringLiteral("a\n\rb") << QStringLiteral("a\rb");
        // Nothing is put in place of the line break, so the blanks on either side of it meet.
        QTest::newRow("blanks kept") << QStringLiteral(" a b \r\n c ") << QStringLiteral(" a b  c ");
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, oneLine);
        QCOMPARE(removeLineBreaks(text), oneLine);
    }

    void lineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("converted");
        QTest::newRow("CR LF, lone CR, LF") << QStringLiteral("a\r\nb\rc\nd") << 0 << QStringLiteral("a\nb\nc\nd");
        // The first CR has no LF behind it and counts as a line end of its own; the CR LF after it
        // is the second.
        QTest::newRow("CR CR LF: two line ends") << QStringLiteral("a\r\r\nb") << 0 << QStringLiteral("a\n\nb");
        QTest::newRow("LF CR: two line ends") << QStringLiteral("a\n\rb") << 0 << QStringLiteral("a\n\nb");
        QTest::newRow("CR at the end") << QStringLiteral("a\r") << 0 << QStringLiteral("a\n");
        // Offset 3 is the b, so the CR LF at 1 and 2 is left alone and only the later one is
        // converted.
        QTest::newRow("only from the offset on") << QStringLiteral("a\r\nb\r\nc") << 3 << QStringLiteral("a\r\nb\nc");
        QTest::newRow("empty") << QString() << 0 << QString();
    }
    void lineFeeds()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(QString, converted);
        // Works in place. QFETCH made text a local copy, so the table row is not changed.
        toLineFeeds(text, from);
        QCOMPARE(text, converted);
    }

    void toInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << QStringLiteral("020756") << true << 20756;
        // Leading spaces are the only blanks accepted; a leading tab or a trailing space makes the
        // text invalid.
        QTest::newRow("leading spaces") << QStringLiteral("   42") << true << 42;
        QTest::newRow("trailing space") << QStringLiteral("42 ") << false << 0;
        QTest::newRow("leading tab") << QStringLiteral("\t42") << false << 0;
        QTest::newRow("signs") << QStringLiteral("-17") << true << -17;
        QTest::newRow("plus") << QStringLiteral("+17") << true << 17;
        QTest::newRow("sign alone") << QStringLiteral("-") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("blank") << QStringLiteral("  ") << false << 0;
        QTest::newRow("max") << QStringLiteral("2147483647") << true << 2147483647;
        QTest::newRow("min") << QStringLiteral("-2147483648") << true << int(-2147483647 - 1);
        // One above the largest 32-bit value gives no result instead of wrapping to a negative
        // number.
        QTest::newRow("overflow") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("huge") << QStringLiteral("99999999999999999999999") << false << 0;
        QTest::newRow("letters") << QStringLiteral("12a") << false << 0;
        QTest::newRow("hex") << QStringLiteral("0x10") << false << 0;
        // These are digits to Unicode, but only 0 to 9 count here.
        QTest::newRow("arabic-indic digits") << QString::fromUtf16(u"\u0661\u0662") << false << 0;
    }
    void toInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // The qualification is needed: inside the class the plain name finds this slot, which
        // hides the free function.
        const std::optional<qint32> result = kovrex::toInteger(text);
        QCOMPARE(result.has_value(), valid);
        // An empty optional must not be dereferenced, so the 0 in the invalid rows is a filler
        // that is never compared.
        if (valid)
            QCOMPARE(*result, value);
    }
};

// No application object is created, so the tested functions have to work without one.
QTEST_APPLESS_MAIN(TstTextRules)
#include "tst_textrules.moc"
