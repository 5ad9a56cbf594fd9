/*
 * Turns a byte stream into a DecodedStream in a single pass, then lets tests rebuild pictures from
 * it. decodeEscPos moves one index from command to command, holding alignment, bold and pending
 * text until a line feed turns them into a line. Printed items go to lists by kind, while the
 * order string records their sequence across the lists. joinBands reads that string beside the
 * rasters to merge neighbouring bands. Decoding stops at the first error but keeps what came
 * before it, so a test should check the error first.
 */
#pragma once

// A small ESC/POS reader for the tests: it walks a printer's byte stream as a printer would and
// keeps what would come out: the text lines (bytes in the code page selected, with the alignment
// and bold in force), the Code 128 data, the stored QR payloads and their settings, the raster
// pictures and the cut. Unknown commands make it stop with an error, so a stray byte is noticed.

#include "receipt/MonoBitmap.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace receipttest {

// Alignment and bold are those in force when the line ends, so a change in the middle of a line
// applies to the whole of it.
struct DecodedLine
{
    QByteArray bytes;
    int align = 0;
    bool bold = false;
};

// Code page and font hold the last value selected, while the lists grow with each command.
struct DecodedStream
{
    QString error;
    bool initialised = false;
    // Stays -1 when the stream selects no code page, which differs from selecting page 0.
    int codePage = -1;
    int font = 0;
    QList<DecodedLine> lines;
    QList<QByteArray> barcodes; // the data after "{C", one byte per digit pair
    QList<int> barcodeModuleDots;
    QList<QByteArray> qrPayloads;
    QList<int> qrLevels;      // 48 L, 49 M
    QList<int> qrModuleSizes; // dots per module
    QList<kovrex::receipt::MonoBitmap> rasters;
    bool cut = false;
    // Sum of the ESC d parameters; plain line feeds are not counted.
    int feedLines = 0;
    // The order of what came out: 'T' text line, 'B' barcode, 'Q' QR code, 'R' raster band.
    QByteArray order;
};

inline DecodedStream decodeEscPos(const QByteArray &s)
{
    DecodedStream d;
    int align = 0;
    bool bold = false;
    QByteArray text;
    qsizetype i = 0;
    // Checks that n bytes exist counted from the start of the command, its lead bytes included. It
    // sets the error itself, so callers only have to break.
    const auto need = [&](qsizetype n) {
        if (i + n > s.size()) {
            d.error = QStringLiteral("stream ends inside a command at %1").arg(i);
            return false;
        }
        return true;
    };
    // Unsigned, because a signed char would make bytes from 0x80 up negative: accented letters
    // would pass for control bytes and lengths would go wrong.
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(s.at(at)); };
    // Every branch must advance i or set the error; one that did neither would loop forever.
    while (i < s.size() && d.error.isEmpty()) {
        const unsigned char c = byte(i);
        if (c == 0x0A) {
            d.lines.append({text, align, bold});
            d.order += 'T';
            text.clear();
            ++i;
        } else if (c == 0x1B) {
            if (!need(2))
                break;
            const unsigned char f = byte(i + 1);
            if (f == '@') {
                d.initialised = true;
                i += 2;
            } else if (f == 't' || f == 'M' || f == 'a' || f == 'E' || f == 'd') {
                if (!need(3))
                    break;
                const int n = byte(i + 2);
                if (f == 't')
                    d.codePage = n;
                else if (f == 'M')
                    d.font = n;
                else if (f == 'a')
                    align = n;
                else if (f == 'E')
                    bold = n != 0;
                else
                    d.feedLines += n;
                i += 3;
            } else {
                d.error = QStringLiteral("unknown ESC %1 at %2").arg(f).arg(i);
            }
        } else if (c == 0x1D) {
            if (!need(2))
                break;
            const unsigned char f = byte(i + 1);
            if (f == 'h' || f == 'H') {
                i += 3;
            } else if (f == 'w') {
                if (!need(3))
                    break;
                d.barcodeModuleDots.append(byte(i + 2));
                i += 3;
            } else if (f == 'V') {
                if (!need(3))
                    break;
                // Modes 65 and 66 carry a further byte for the feed before the cut, so they take
                // four bytes instead of three.
                const int m = byte(i + 2);
                d.cut = true;
                i += (m == 65 || m == 66) ? 4 : 3;
            } else if (f == 'k') {
                // 73 selects the Code 128 form that gives its length in a count byte. The length
                // test comes first so that the byte is not read past the end.
                if (!need(4) || byte(i + 2) != 73) {
                    d.error = QStringLiteral("barcode other than Code 128 at %1").arg(i);
                    break;
                }
                const int n = byte(i + 3);
                if (!need(4 + n))
                    break;
                const QByteArray data = s.mid(i + 4, n);
                if (!data.startsWith("{C")) {
                    d.error = QStringLiteral("Code 128 not in code set C");
                    break;
                }
                // The two bytes of "{C" are included in n: with n = 24, 22 data bytes remain,
                // which stand for 44 digits.
                d.barcodes.append(data.mid(2));
                d.order += 'B';
                i += 4 + n;
            } else if (f == '(') {
                if (!need(5) || byte(i + 2) != 'k') {
                    d.error = QStringLiteral("unknown GS ( at %1").arg(i);
                    break;
                }
                // Low byte first: 0 and 1 mean 256. The length counts what follows these two
                // bytes, so the command takes 5 + length bytes in all.
                const int length = byte(i + 3) | (byte(i + 4) << 8);
                if (!need(5 + length))
                    break;
                const QByteArray body = s.mid(i + 5, length);
                // 49 marks the QR functions. Storing a payload (80) prints nothing; only 81 adds a
                // 'Q' to the order. Other functions are stepped over by their length.
                if (body.size() >= 2 && body.at(0) == 49) {
                    const int fn = static_cast<unsigned char>(body.at(1));
                    if (fn == 67)
                        d.qrModuleSizes.append(static_cast<unsigned char>(body.at(2)));
                    else if (fn == 69)
                        d.qrLevels.append(static_cast<unsigned char>(body.at(2)));
                    else if (fn == 80)
                        d.qrPayloads.append(body.mid(3));
                    else if (fn == 81)
                        d.order += 'Q';
                }
                i += 5 + length;
            } else if (f == 'v') {
                if (!need(8) || byte(i + 2) != '0') {
                    d.error = QStringLiteral("unknown GS v at %1").arg(i);
                    break;
                }
                // The width is given in bytes of eight dots, so 72 means 576 dots; the height is
                // in rows.
                const int bytes = byte(i + 4) | (byte(i + 5) << 8);
                const int rows = byte(i + 6) | (byte(i + 7) << 8);
                // Widened before multiplying, since 65535 * 65535 overflows an int.
                if (!need(8 + qsizetype(bytes) * rows))
                    break;
                kovrex::receipt::MonoBitmap band(bytes * 8, rows);
                band.rows = s.mid(i + 8, qsizetype(bytes) * rows);
                d.rasters.append(band);
                d.order += 'R';
                i += 8 + qsizetype(bytes) * rows;
            } else {
                d.error = QStringLiteral("unknown GS %1 at %2").arg(f).arg(i);
            }
        } else if (c < 0x20) {
            // Line feed, ESC and GS are handled above, so any other control byte, a carriage
            // return included, ends the decoding.
            d.error = QStringLiteral("control byte %1 at %2").arg(c).arg(i);
        } else {
            text.append(char(c));
            ++i;
        }
    }
    // Text without a final line feed is still kept as a line, but adds no 'T' to the order.
    if (!text.isEmpty())
        d.lines.append({text, align, bold});
    return d;
}

// Raster bands one under the other, while they are as wide, as one picture.
inline QList<kovrex::receipt::MonoBitmap> joinBands(const DecodedStream &d)
{
    // Equal widths mean equal bytes per row, so bands join by appending their rows. With bands of
    // one width, "RRTR" gives two pictures: the first two bands together and the third alone,
    // because a text line lies between.
    QList<kovrex::receipt::MonoBitmap> pictures;
    QByteArray order = d.order;
    order.replace('T', "");
    // Index into rasters. It advances once per 'R', which works because the decoder adds an 'R'
    // with each raster.
    int band = 0;
    for (qsizetype k = 0; k < d.order.size(); ++k) {
        if (d.order.at(k) != 'R')
            continue;
        const kovrex::receipt::MonoBitmap &b = d.rasters.at(band);
        const bool continues =
            k > 0 && d.order.at(k - 1) == 'R' && !pictures.isEmpty() && pictures.last().width == b.width;
        if (continues) {
            pictures.last().rows += b.rows;
            pictures.last().height += b.height;
        } else {
            pictures.append(b);
        }
        ++band;
    }
    return pictures;
}

} // namespace receipttest
