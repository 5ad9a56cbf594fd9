/*
 * Turns a laid-out receipt into an image, a one-bit bitmap, a PNG or a PDF, with ReceiptPainter
 * doing the drawing in each case. The bitmap and the PNG are both derived from image(), so they
 * show the same pixels. The PDF is drawn afresh at the same 203 dpi, where one painter unit is
 * again one printer dot. Both file writers go through QSaveFile, and the target changes only at
 * commit().
 */
#include "receiptimage/ReceiptPicture.h"

#include "receiptimage/ReceiptPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

QImage ReceiptPicture::image(const ReceiptLayout &layout)
{
    const ReceiptPainter painter(layout);
    QImage image(painter.width(), painter.height(), QImage::Format_RGB32);
    // 203 / 0.0254 gives 7992 dots per metre, the unit in which QImage keeps its resolution.
    image.setDotsPerMeterX(int(ReceiptPainter::kDpi / 0.0254));
    image.setDotsPerMeterY(int(ReceiptPainter::kDpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    painter.paint(p);
    return image;
}

MonoBitmap ReceiptPicture::monoBitmap(const ReceiptLayout &layout)
{
    const QImage picture = image(layout).convertToFormat(QImage::Format_Grayscale8);
    const int dots = layout.paper().dots();
    // The same margin as the painter computes, so column 0 of the bitmap is the first printable
    // dot.
    const int margin = (picture.width() - dots) / 2;
    MonoBitmap bitmap(dots, picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < dots; ++x) {
            // Smoothed text has grey edges: a value of 127 becomes a dot, 128 stays white.
            if (row[margin + x] < 128)
                bitmap.set(x, y);
        }
    }
    return bitmap;
}

bool ReceiptPicture::writePng(const ReceiptLayout &layout, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = u"%1: não foi possível criar o arquivo (%2)"_s.arg(path, file.errorString());
        return false;
    }
    // commit() runs only after the whole PNG was encoded; on a failure the temporary file is
    // dropped and an earlier file at the path stays.
    if (!image(layout).save(&file, "PNG") || !file.commit()) {
        *error = u"%1: não foi possível gravar o PNG (%2)"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

bool ReceiptPicture::writePdf(const ReceiptLayout &layout, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = u"%1: não foi possível criar o arquivo (%2)"_s.arg(path, file.errorString());
        return false;
    }
    const ReceiptPainter painter(layout);
    // One page as long as the receipt, up to the 5 m a PDF page may be (200 inches); a longer
    // receipt goes on over further pages, each broken between two lines.
    const int maxDots = ReceiptPainter::kDpi * 200 - 1;
    const QList<int> breaks = painter.pageBreaks(maxDots);
    // A page ends where the next begins, the last one at the receipt's full height. With breaks 0
    // and 40000 and a height of 50000, the pages are 40000 and 10000 dots long.
    const auto pageEnd = [&](qsizetype page) {
        return page + 1 < breaks.size() ? breaks.at(page + 1) : painter.height();
    };
    const auto pageSize = [&](qsizetype page) {
        // Dots to millimetres: 812 dots are 4 inches, 101.6 mm.
        const double millimetres = (pageEnd(page) - breaks.at(page)) * 25.4 / ReceiptPainter::kDpi;
        return QPageSize(QSizeF(layout.paper().millimetres, millimetres), QPageSize::Millimeter, u"Extrato"_s,
                         QPageSize::ExactMatch);
    };
    {
        // The writer lives in a block of its own so that it has finished with the file before
        // commit() renames it.
        QPdfWriter writer(&file);
        writer.setCreator(u"Kovrex"_s);
        writer.setTitle(u"Extrato do CF-e-SAT"_s);
        writer.setResolution(ReceiptPainter::kDpi);
        // Set before the painter begins, because begin() opens the first page with the layout then
        // in force.
        writer.setPageLayout(
            QPageLayout(pageSize(0), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter p;
        if (!p.begin(&writer)) {
            *error = u"%1: não foi possível desenhar o PDF"_s.arg(path);
            return false;
        }
        for (qsizetype page = 0; page < breaks.size(); ++page) {
            if (page > 0) {
                // The new size applies from the next page on, so it must precede newPage().
                writer.setPageSize(pageSize(page));
                writer.newPage();
            }
            p.save();
            // Every page paints the whole receipt, and the clip keeps only this page's strip. The
            // clip is set before the shift and so is in page coordinates; save() and restore()
            // stop shifts from adding up over the pages.
            p.setClipRect(0, 0, painter.width(), pageEnd(page) - breaks.at(page));
            p.translate(0, -breaks.at(page));
            painter.paint(p);
            p.restore();
        }
        p.end();
    }
    if (!file.commit()) {
        *error = u"%1: não foi possível gravar o PDF (%2)"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace kovrex::receipt
