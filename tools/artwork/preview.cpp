#include "preview.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artwork {

namespace {

// The window's overlay, repeated here so the preview shows what the embers and steam cross.
void paintOverlay(QPainter &p, double t)
{
    for (int i = 0; i < 22; ++i) {
        // Each ember climbs at 0.09 to 0.126 per second according to i % 4, and the 0.618 * i
        // offset staggers their cycles. frac is the position within the current climb, 0 at the
        // bottom.
        const double phase = (0.09 + 0.012 * (i % 4)) * t + 0.618 * i;
        const double frac = phase - int(std::floor(phase));
        // Embers spread over x 475..909 with a sway of up to 9 pixels. For example, i = 7 gives
        // 475 + 511 % 435 = 551.
        const double x = 475 + ((73 * i) % 435) + 9 * std::sin(0.55 * t + i);
        // y rises from 427 to 62 as frac goes from 0 to 1.
        const double y = 427 - 365 * frac;
        // sin(pi * frac) is zero at both ends of the climb, so each ember fades in at the bottom
        // and out at the top. The flicker term keeps the peak between 0.1 and 0.5, so centre alpha
        // stays at or below 105.
        const double a = (0.3 + 0.2 * std::sin(1.4 * t + i)) * std::sin(3.14159265 * frac);
        const double r = 4 * (1.4 + 0.55 * (i % 3));
        QRadialGradient g(QPointF(x, y), r);
        g.setColorAt(0, QColor(255, 245, 179, int(a * 210)));
        g.setColorAt(0.3, QColor(255, 211, 86, int(a * 130)));
        g.setColorAt(1, QColor(255, 207, 75, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    }
    for (int j = 0; j < 3; ++j) {
        QPainterPath path;
        path.moveTo(608 + 3 * j, 157);
        path.cubicTo(587 + 8 * std::sin(t + j), 137, 628 + 9 * std::sin(0.7 * t + j), 118,
                     607 + 4 * j, 96);
        // Wisp alpha swings between 24 and 52 as sin(t + j) goes from -1 to 1.
        const int alpha = 24 + int(14 * (std::sin(t + j) + 1));
        p.setPen(QPen(QBrush(QColor(255, 242, 184, alpha)), 1.2, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

QFont pixelFont(const QString &family, int px, bool bold)
{
    QFont f(family);
    // Pixel size rather than point size, so text is measured in the image's own pixels.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void paintMockWidgets(QPainter &p)
{
    const QString serif = QStringLiteral("Liberation Serif");
    const QString sans = QStringLiteral("DejaVu Sans");

    for (const auto &[x, caption] : {std::pair{860, QString::fromUtf16(u"\u2212")},
                                     std::pair{894, QString::fromUtf16(u"\u00d7")}}) {
        // Each title-bar square gets a 1-pixel border inset by half a pixel, which centres the pen
        // on whole pixels.
        const QRectF r(x, 22, 28, 28);
        p.fillRect(r, QColor(0x19, 0x38, 0x3f));
        p.setPen(QColor(0x8f, 0x79, 0x50));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(QColor(0xee, 0xd5, 0xa2));
        p.setFont(pixelFont(sans, 12, true));
        p.drawText(r, Qt::AlignCenter, caption);
    }

    const QRectF news(100, 200, 325, 213);
    p.fillRect(news, QColor(0x17, 0x1b, 0x1b));
    p.setPen(QColor(0x8d, 0x73, 0x47));
    p.drawRect(news.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(pixelFont(sans, 12, false));
    p.setPen(QColor(0xca, 0xca, 0xca));
    const char16_t *items[] = {u"\u25c6 Máy chủ Thanh Long khai mở 20/12",
                               u"\u25c6 Sự kiện Đua Top Cấp Độ tuần này",
                               u"\u25c6 Hướng dẫn tân thủ: nhận quà mỗi ngày",
                               u"\u25c6 Bảo trì định kỳ lúc 08:00 thứ Ba"};
    for (int i = 0; i < 4; ++i)
        p.drawText(QPointF(112, 226 + 24 * i), QString::fromUtf16(items[i]));

    p.setPen(QColor(0xff, 0xe8, 0xac));
    p.setFont(pixelFont(serif, 17, true));
    p.drawText(QRectF(205, 150, 160, 23), Qt::AlignCenter, QString::fromUtf16(u"TIN TỨC"));

    p.setPen(QColor(0x62, 0x36, 0x07));
    p.setFont(pixelFont(serif, 26, true));
    p.drawText(QRectF(385, 525, 195, 60), Qt::AlignCenter, QString::fromUtf16(u"Bắt Đầu"));
    p.setPen(QColor(0xff, 0xf1, 0xc0));
    p.setFont(pixelFont(serif, 17, true));
    const std::pair<QRectF, const char16_t *> actions[] = {
        {{85, 533, 125, 45}, u"Auto PK"}, {{235, 533, 115, 45}, u"Auto Train"},
        {{610, 533, 115, 45}, u"Cấu Hình"}, {{750, 533, 115, 45}, u"Chạy Lại"}};
    for (const auto &[r, caption] : actions)
        p.drawText(r, Qt::AlignCenter, QString::fromUtf16(caption));

    p.setFont(pixelFont(sans, 11, true));
    const std::pair<qreal, const char16_t *> radios[] = {{450, u"CỬA SỔ GAME LỚN"},
                                                        {477, u"CỬA SỔ GAME NHỎ"}};
    for (const auto &[y, caption] : radios) {
        // The dot is a 14-pixel circle set one pixel into a 16-pixel slot at x 646. The caption
        // starts after the slot and an 8-pixel gap, at x 670.
        const QRectF dot(646 + 1, y + 5 + 1, 14, 14);
        p.setPen(QPen(QColor(0xda, 0xbd, 0x70), 2));
        // Only the lower entry, at y 477, is shown as checked, with the green fill.
        p.setBrush(y > 460 ? QColor(0x9d, 0xea, 0x58) : QColor(0x14, 0x3b, 0x2d));
        p.drawEllipse(dot);
        p.setPen(QColor(0xff, 0xf1, 0xbd));
        p.drawText(QRectF(646 + 14 + 8 + 2, y, 180, 24), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf16(caption));
    }

    p.setPen(QColor(0xff, 0xf1, 0xce));
    p.setFont(pixelFont(sans, 11, false));
    p.drawText(QRectF(164, 445, 430, 17), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf16(u"Đang tải: data/world.pak"));
    p.drawText(QRectF(164, 474, 430, 17), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf16(u"50%  ·  9.7 MB/s  ·  DEMO"));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa6, 0xed, 0x4e));
    p.drawRoundedRect(QRectF(168, 465, 215, 7), 3, 3);
    p.drawRoundedRect(QRectF(168, 493, 215, 7), 3, 3);
}

} // namespace

QImage paintPreview(const QImage &face, double overlaySeconds)
{
    // The window first: the face and its overlay on a transparent surface, as on screen.
    QImage window(960, 640, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    {
        QPainter p(&window);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // An empty source rectangle means the whole face, scaled smoothly into the 956 x 636
        // inset.
        p.drawImage(QRectF(2, 2, 956, 636), face, QRectF());
        // SourceAtop keeps the window's alpha and weights the overlay by it, so embers and steam
        // never land outside the outline.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        paintOverlay(p, overlaySeconds);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintMockWidgets(p);
    }
    // Then the desktop behind it: a checkerboard, so any stray transparency shows.
    QImage desktop(960, 640, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&desktop);
        // 960 and 640 are both multiples of 16, so the tiles cover every pixel of the otherwise
        // unfilled image. (x + y) / 16 changes parity between neighbouring tiles.
        for (int y = 0; y < 640; y += 16)
            for (int x = 0; x < 960; x += 16)
                p.fillRect(x, y, 16, 16, ((x + y) / 16) % 2 ? QColor(0x8a, 0x8f, 0x96)
                                                             : QColor(0xb4, 0xb8, 0xbe));
        p.drawImage(0, 0, window);
    }
    // The output is unpremultiplied for writing as PNG. The checkerboard is opaque, so the
    // conversion changes no colours.
    return desktop.convertToFormat(QImage::Format_ARGB32);
}

} // namespace artwork
