// Draws the start picture of the workbench (page 14): the maker's logo above a picture of the
// device, with a one-line caption. Run once by hand; the JPEG it writes is kept beside it:
//   g++ -std=c++20 -fPIC DrawStartPicture.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw
//   QT_QPA_PLATFORM=offscreen ./draw StartPicture.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("StartPicture.jpg");
    QImage image(414, 375, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Background: a soft studio backdrop.
    QLinearGradient backdrop(0, 0, 0, 375);
    backdrop.setColorAt(0.0, QColor(0xFA, 0xFA, 0xFC));
    backdrop.setColorAt(0.6, QColor(0xE4, 0xE7, 0xEC));
    backdrop.setColorAt(1.0, QColor(0xC9, 0xCE, 0xD6));
    p.fillRect(image.rect(), backdrop);

    // Logo: a blue roundel with a white Z, and the maker's name.
    const QRectF roundel(92, 22, 54, 54);
    QRadialGradient blue(roundel.center() - QPointF(8, 8), 40);
    blue.setColorAt(0, QColor(0x3C, 0x7D, 0xD9));
    blue.setColorAt(1, QColor(0x0B, 0x3A, 0x7E));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(roundel);
    QPainterPath zed;
    zed.moveTo(106, 36);
    zed.lineTo(134, 36);
    zed.lineTo(134, 42);
    zed.lineTo(114, 62);
    zed.lineTo(134, 62);
    zed.lineTo(134, 68);
    zed.lineTo(104, 68);
    zed.lineTo(104, 62);
    zed.lineTo(124, 42);
    zed.lineTo(106, 42);
    zed.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(zed);
    QFont logo(QStringLiteral("DejaVu Sans"));
    logo.setPixelSize(34);
    logo.setBold(true);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(logo);
    p.setPen(QColor(0x0B, 0x3A, 0x7E));
    p.drawText(QRectF(154, 24, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZORLEN"));
    QFont tagline(QStringLiteral("DejaVu Sans"));
    tagline.setPixelSize(11);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(tagline);
    p.setPen(QColor(0x55, 0x5F, 0x6D));
    p.drawText(QRectF(156, 60, 220, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EQUIPAMENTOS FISCAIS"));

    // The device: a dark box seen slightly from above, with its shadow.
    QRadialGradient shadow(QPointF(207, 300), 170);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(47, 275, 320, 44));

    QPainterPath top;
    top.moveTo(92, 130);
    top.lineTo(322, 130);
    top.lineTo(354, 160);
    top.lineTo(60, 160);
    top.closeSubpath();
    QLinearGradient topShade(0, 130, 0, 160);
    topShade.setColorAt(0, QColor(0x5A, 0x60, 0x68));
    topShade.setColorAt(1, QColor(0x3A, 0x3F, 0x46));
    p.setBrush(topShade);
    p.drawPath(top);

    const QRectF front(60, 160, 294, 130);
    QLinearGradient frontShade(0, 160, 0, 290);
    frontShade.setColorAt(0, QColor(0x33, 0x37, 0x3D));
    frontShade.setColorAt(1, QColor(0x1C, 0x1F, 0x23));
    p.setBrush(frontShade);
    p.drawRoundedRect(front, 6, 6);

    // A light edge along the top of the front.
    p.setPen(QPen(QColor(0x8A, 0x92, 0x9C), 1.5));
    p.drawLine(QPointF(64, 161), QPointF(350, 161));

    // Front panel: the SAT badge, status lights, ports.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B, 0x3A, 0x7E));
    p.drawRoundedRect(QRectF(78, 178, 92, 40), 4, 4);
    QFont badge(QStringLiteral("DejaVu Sans"));
    badge.setPixelSize(26);
    badge.setBold(true);
    p.setFont(badge);
    p.setPen(Qt::white);
    p.drawText(QRectF(78, 178, 92, 40), Qt::AlignCenter, QStringLiteral("SAT"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(QColor(0xB8, 0xC0, 0xCA));
    p.drawText(QRectF(78, 222, 140, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CF-e  ·  ZR-3000"));

    const QColor lights[] = {QColor(0x3C, 0xE0, 0x5A), QColor(0xF5, 0xB0, 0x25), QColor(0x3C, 0xA0, 0xF0)};
    const QString lightNames[] = {QStringLiteral("PWR"), QStringLiteral("SEFAZ"), QStringLiteral("REDE")};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(212 + i * 44, 190);
        QRadialGradient glow(c, 12);
        glow.setColorAt(0, lights[i]);
        glow.setColorAt(0.45, lights[i]);
        glow.setColorAt(1, QColor(lights[i].red(), lights[i].green(), lights[i].blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 12, 12);
        p.setPen(QColor(0xB8, 0xC0, 0xCA));
        p.drawText(QRectF(c.x() - 22, 204, 44, 12), Qt::AlignCenter, lightNames[i]);
    }
    // Ethernet and USB ports.
    p.setPen(QPen(QColor(0x0E, 0x10, 0x12), 1));
    p.setBrush(QColor(0x0A, 0x0B, 0x0C));
    p.drawRect(QRectF(212, 240, 34, 28));
    p.setBrush(QColor(0xC8, 0xA2, 0x3A));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(216 + i * 4.5, 243, 2.5, 5));
    p.setBrush(QColor(0x0A, 0x0B, 0x0C));
    p.drawRect(QRectF(262, 248, 30, 13));
    p.setBrush(QColor(0xD8, 0xDC, 0xE0));
    p.drawRect(QRectF(266, 251, 22, 4));
    p.setBrush(QColor(0x0A, 0x0B, 0x0C));
    p.drawRect(QRectF(306, 248, 30, 13));
    p.setBrush(QColor(0xD8, 0xDC, 0xE0));
    p.drawRect(QRectF(310, 251, 22, 4));
    // Ventilation slots.
    p.setPen(QPen(QColor(0x12, 0x14, 0x17), 2));
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(80 + i * 12, 252), QPointF(80 + i * 12, 276));

    // The caption.
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(13);
    caption.setBold(true);
    p.setFont(caption);
    p.setPen(QColor(0x22, 0x2A, 0x35));
    p.drawText(QRectF(0, 336, 414, 24), Qt::AlignCenter,
               QStringLiteral("Kovrex — ferramenta de desenvolvimento para o SAT"));
    p.end();
    return image.save(out, "JPEG", 90) ? 0 : 1;
}
