#include "icons.h"

#include "ornament.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace artwork {

namespace {

// Where the hooded head sits in the 400 x 400 portrait.
const QRectF headInPortrait(204, 8, 116, 116);

// Maps a fret drawn on a straight strip (u along, v across, both in grid units) round a
// ring. Straight segments are cut into short steps so they bend with the circle.
QPainterPath fretRing(const QPointF &centre, qreal innerRadius, qreal outerRadius, int periods)
{
    const qreal unitsAround = periods * 5.0;
    const auto polar = [&](qreal u, qreal v) {
        const qreal angle = 2 * M_PI * u / unitsAround - M_PI / 2;
        const qreal radius = outerRadius - (outerRadius - innerRadius) * (v / 4.0);
        return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };
    QPainterPath path;
    const auto segment = [&](qreal u0, qreal v0, qreal u1, qreal v1) {
        const int steps = std::max(1, int(std::abs(u1 - u0) * 8));
        path.moveTo(polar(u0, v0));
        for (int s = 1; s <= steps; ++s) {
            const qreal t = qreal(s) / steps;
            path.lineTo(polar(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t));
        }
    };
    for (int k = 0; k < periods; ++k) {
        const qreal x = 5.0 * k;
        // The same hook as the straight bands of the face: baseline, rise, spiral in.
        segment(x, 4, x + 5, 4);
        segment(x, 4, x, 0);
        segment(x, 0, x + 4, 0);
        segment(x + 4, 0, x + 4, 3);
        segment(x + 4, 3, x + 2, 3);
        segment(x + 2, 3, x + 2, 1.6);
    }
    return path;
}

// A round longevity character drawn as a lattice of bars within a circle, symmetric about
// both axes. Laid out for radius 1 but built at full size: Qt flattens curves for boolean
// operations at a fixed tolerance, so a unit circle would come out as an octagon.
QPainterPath longevityRoundel(const QPointF &centre, qreal radius)
{
    QPainterPath bars;
    const auto bar = [&](qreal x0, qreal y0, qreal x1, qreal y1) {
        bars.addRect(QRectF(centre + QPointF(x0, y0) * radius, centre + QPointF(x1, y1) * radius)
                         .normalized());
    };
    constexpr qreal w = 0.065; // half the stroke
    bar(-w, -0.9, w, 0.9);
    for (const qreal sy : {-1.0, 1.0}) {
        bar(-0.46, sy * 0.72 - w, 0.46, sy * 0.72 + w);
        bar(-0.92, sy * 0.44 - w, 0.92, sy * 0.44 + w);
        for (const qreal sx : {-1.0, 1.0}) {
            // Square hooks between the bars, turning in towards the spine.
            bar(sx * 0.64 - w, sy * 0.44, sx * 0.64 + w, sy * 0.12);
            bar(sx * 0.64 + sx * w, sy * 0.12 - w, sx * 0.26, sy * 0.12 + w);
            bar(sx * 0.26 - w, sy * 0.12 - sy * w, sx * 0.26 + w, sy * 0.26);
            // Small cross-studs near the ends of the long bars.
            bar(sx * 0.8 - w, sy * 0.44, sx * 0.8 + w, sy * 0.6);
        }
    }
    QPainterPath ring;
    ring.addEllipse(centre, radius, radius);
    QPainterPath hole;
    hole.addEllipse(centre, 0.88 * radius, 0.88 * radius);
    ring = ring.subtracted(hole);
    QPainterPath disc;
    disc.addEllipse(centre, 0.9 * radius, 0.9 * radius);
    return ring.united(bars.intersected(disc)).simplified();
}

} // namespace

QImage paintPortraitIcon(const QImage &figure)
{
    // Painted large and reduced once, which keeps the face smooth at 48 pixels.
    constexpr int work = 192;
    QImage big(work, work, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&big);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QRadialGradient ground(QPointF(work * 0.62, work * 0.3), work * 0.9);
        ground.setColorAt(0.0, QColor(0xf3, 0xe4, 0xb4));
        ground.setColorAt(0.35, QColor(0x9a, 0xa8, 0x82));
        ground.setColorAt(1.0, QColor(0x12, 0x34, 0x2c));
        p.fillRect(big.rect(), ground);
        p.drawImage(QRectF(0, 0, work, work), figure, headInPortrait);
        // Gilt border, two picture pixels wide at the final size.
        p.setPen(QPen(QColor(0x3a, 0x22, 0x06), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, work - 3, work - 3));
        QLinearGradient gold = goldGradient(0, work);
        p.setPen(QPen(QBrush(gold), 5));
        p.drawRect(QRectF(5.5, 5.5, work - 11, work - 11));
    }
    QImage icon = big.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            line[x] |= 0xff000000u;
    }
    return icon;
}

QImage paintMedallion()
{
    constexpr int size = 1254;
    const QPointF c(size / 2.0, size / 2.0);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing);

    // Outer gilt rim, lit from the top left by a conical sweep.
    const auto disc = [&](qreal r) {
        QPainterPath d;
        d.addEllipse(c, r, r);
        return d;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(disc(620).translated(0, 0));
    QConicalGradient sweep(c, 135);
    sweep.setColorAt(0.0, QColor(0xff, 0xf4, 0xc8));
    sweep.setColorAt(0.25, QColor(0xc9, 0x8e, 0x36));
    sweep.setColorAt(0.5, QColor(0x7a, 0x48, 0x14));
    sweep.setColorAt(0.75, QColor(0xd8, 0xa4, 0x48));
    sweep.setColorAt(1.0, QColor(0xff, 0xf4, 0xc8));
    p.setBrush(sweep);
    p.setPen(QPen(QColor(0x3a, 0x20, 0x04), 5));
    p.drawPath(disc(612));
    // Beaded ring within the rim.
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x06), 3));
    p.setBrush(goldGradient(c.y() - 580, c.y() + 580));
    for (int i = 0; i < 96; ++i) {
        const qreal a = 2 * M_PI * i / 96;
        p.drawEllipse(c + QPointF(572 * std::cos(a), 572 * std::sin(a)), 11, 11);
    }
    // Jade band carrying the key fret.
    QRadialGradient jade(c, 560);
    jade.setColorAt(0.0, QColor(0x1c, 0x5a, 0x46));
    jade.setColorAt(0.8, QColor(0x14, 0x48, 0x38));
    jade.setColorAt(1.0, QColor(0x08, 0x22, 0x1a));
    p.setBrush(jade);
    p.setPen(QPen(QColor(0x3a, 0x20, 0x04), 6));
    p.drawPath(disc(550));
    const QPainterPath fret = strokedOutline(fretRing(c, 430, 530, 28), 15);
    paintGilded(p, fret, 4);
    // Inner gilt ring and the jade field of the roundel.
    QPainterPath innerRing = disc(412).subtracted(disc(388));
    paintGilded(p, innerRing, 4);
    QRadialGradient field(c + QPointF(-80, -100), 420);
    field.setColorAt(0.0, QColor(0x3a, 0x8c, 0x6c));
    field.setColorAt(0.6, QColor(0x17, 0x52, 0x40));
    field.setColorAt(1.0, QColor(0x0a, 0x2c, 0x22));
    p.setBrush(field);
    p.setPen(QPen(QColor(0x2a, 0x16, 0x02), 4));
    p.drawPath(disc(386));

    paintGilded(p, longevityRoundel(c, 330), 5);
    // A gloss across the upper half, as on an enamelled piece.
    QLinearGradient gloss(0, c.y() - 386, 0, c.y());
    gloss.setColorAt(0.0, QColor(255, 255, 240, 60));
    gloss.setColorAt(1.0, QColor(255, 255, 240, 0));
    p.setBrush(gloss);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(c.x() - 330, c.y() - 380, 660, 420));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace artwork
