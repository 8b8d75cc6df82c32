/*
 * Shared drawing pieces for the launcher artwork: a repeatable pseudo-random source, gold colour
 * ramps, builders for fret, cloud and plate outlines, and painters that fill such outlines as
 * gilt, lacquer or a sunken well. The builders only return geometry in the caller's coordinates.
 * Line-like paths such as frets go through strokedOutline to become fillable regions that
 * paintGilded can fill with goldGradient. paintDarkPlate stacks paintGilded and chamferedRect
 * layers. addGrain works over a finished premultiplied image with its own seed, so the same inputs
 * give the same pixels.
 */
#include "ornament.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace artwork {

quint32 SeededRandom::next()
{
    // Numerical Recipes constants; the low bits are weak, so callers get the high ones.
    state = state * 1664525u + 1013904223u;
    // Unsigned arithmetic wraps modulo 2^32, so the state simply cycles. Dropping 8 bits leaves a
    // 24-bit result in 0..16777215.
    return state >> 8;
}

double SeededRandom::unit()
{
    // next() is always below 2^24, so the quotient is at most (2^24 - 1) / 2^24 and never reaches
    // 1.
    return next() / double(1u << 24);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Each channel, alpha included, is rounded half up. For example, t = 0.5 between 0 and 255
    // gives 127.5 + 0.5 = 128.
    const auto lerp = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QLinearGradient goldGradient(qreal top, qreal bottom)
{
    // The ramp runs along y only, from top to bottom in the painter's coordinates, so it follows
    // the shape's height wherever it sits in x. Past either end, the end colours continue.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0.0, QColor(0xff, 0xf4, 0xc8));
    gradient.setColorAt(0.22, QColor(0xf2, 0xcf, 0x78));
    gradient.setColorAt(0.5, QColor(0xc9, 0x95, 0x3c));
    gradient.setColorAt(0.62, QColor(0xe0, 0xb2, 0x58));
    gradient.setColorAt(1.0, QColor(0x7a, 0x4d, 0x1a));
    return gradient;
}

QLinearGradient paleGoldGradient(qreal top, qreal bottom)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0.0, QColor(0xff, 0xf8, 0xdc));
    gradient.setColorAt(0.35, QColor(0xf8, 0xdf, 0x9a));
    gradient.setColorAt(0.55, QColor(0xee, 0xc8, 0x72));
    gradient.setColorAt(0.8, QColor(0xf3, 0xd3, 0x84));
    gradient.setColorAt(1.0, QColor(0xc4, 0x8e, 0x3c));
    return gradient;
}

void paintGilded(QPainter &painter, const QPainterPath &path, qreal outlineWidth)
{
    const QRectF box = path.boundingRect();
    // save and restore bracket the pen, the brush and the clip set below, so the caller's painter
    // comes back unchanged.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    // The shadow goes first, offset right and down by a fraction of the outline width, so the gold
    // drawn over it leaves only its lower-right fringe visible.
    painter.drawPath(path.translated(outlineWidth * 0.9, outlineWidth * 1.3));
    painter.setBrush(goldGradient(box.top(), box.bottom()));
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x08), outlineWidth));
    painter.drawPath(path);
    // A light edge only where the shape faces up: clip to the shape and stroke it shifted down.
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 250, 220, 150), outlineWidth * 0.9));
    // Shifted down, the upper edges fall inside the clip and show as a highlight, while the lower
    // edges move outside the shape and are cut away.
    painter.drawPath(path.translated(0, outlineWidth * 1.1));
    painter.restore();
}

QPainterPath fretBand(const QRectF &strip, qreal unit)
{
    // One period is five units wide and four high: a baseline along the bottom with a square
    // hook rising from it. Centred vertically in the strip.
    QPainterPath path;
    // The band is four units tall, so its top sits two units above the strip's centre.
    const qreal top = strip.center().y() - 2 * unit;
    // Only whole periods fit, and the remainder is split evenly as margins. For example, a strip
    // 103 wide with unit 4 gives int(103 / 20) = 5 periods, 100 wide, starting 50 left of the
    // strip's centre.
    const int periods = int(strip.width() / (5 * unit));
    const qreal left = strip.center().x() - periods * 5 * unit / 2;
    const auto at = [&](qreal gx, qreal gy) { return QPointF(left + gx * unit, top + gy * unit); };
    for (int k = 0; k < periods; ++k) {
        const qreal x = 5.0 * k;
        // Each period adds open subpaths: the hook runs up, across and back down into its inner
        // stub, then a separate baseline spans the full five units so neighbouring baselines meet
        // end to end.
        path.moveTo(at(x, 4));
        path.lineTo(at(x, 0));
        path.lineTo(at(x + 4, 0));
        path.lineTo(at(x + 4, 3));
        path.lineTo(at(x + 2, 3));
        path.lineTo(at(x + 2, 1.6));
        path.moveTo(at(x, 4));
        path.lineTo(at(x + 5, 4));
    }
    return path;
}

QPainterPath fretCorner(const QPointF &corner, qreal size, Qt::Corner which)
{
    // Drawn for the top-left corner on a 7 x 7 grid, then mirrored into place.
    const qreal g = size / 7.0;
    // Negating a grid axis mirrors the top-left drawing, so the spiral always grows from the
    // corner into the frame. With size 14 the grid step is 2, and the shape reaches 14 along each
    // axis away from the corner.
    const qreal sx = (which == Qt::TopRightCorner || which == Qt::BottomRightCorner) ? -1 : 1;
    const qreal sy = (which == Qt::BottomLeftCorner || which == Qt::BottomRightCorner) ? -1 : 1;
    const auto at = [&](qreal gx, qreal gy) { return corner + QPointF(sx * gx * g, sy * gy * g); };
    QPainterPath path;
    path.moveTo(at(7, 0.5));
    path.lineTo(at(0.5, 0.5));
    path.lineTo(at(0.5, 7));
    path.moveTo(at(2.5, 7));
    path.lineTo(at(2.5, 2.5));
    path.lineTo(at(6.5, 2.5));
    path.lineTo(at(6.5, 6.5));
    path.lineTo(at(4.5, 6.5));
    path.lineTo(at(4.5, 4.5));
    return path;
}

QPainterPath strokedOutline(const QPainterPath &centreLine, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    // Square caps and mitre joins keep the fret's ends and bends square. simplified() merges the
    // overlapping pieces the stroker emits into one non-overlapping outline, so a gilt outline
    // drawn round it follows only the outer edge.
    return stroker.createStroke(centreLine).simplified();
}

QPainterPath cloudScroll(const QPointF &centre, qreal size, bool mirrored)
{
    // Tail into the bottom of the outer curl, three quarters round it, then a smaller circle
    // tangent at its leftmost point turns the line inwards: a spiral without corners.
    QPainterPath path;
    path.moveTo(centre + QPointF(-3.4 * size, size * 0.45));
    path.cubicTo(centre + QPointF(-2.4 * size, size * 1.05), centre + QPointF(-1.2 * size, size),
                 centre + QPointF(0, size));
    // Qt measures arc angles counter-clockwise from three o'clock, so -90 is the bottom of the
    // curl, where the cubic ended. The 270-degree sweep passes right and top and stops at the
    // leftmost point.
    path.arcTo(QRectF(centre.x() - size, centre.y() - size, 2 * size, 2 * size), -90, 270);
    const qreal r = 0.55 * size;
    // This rectangle shares the outer curl's left edge, so its 180-degree start is exactly where
    // the first arc stopped and no joining segment appears.
    path.arcTo(QRectF(centre.x() - size, centre.y() - r, 2 * r, 2 * r), 180, 270);
    // A second, smaller curl where the tail begins.
    const QPointF low = centre + QPointF(-2.6 * size, 0.2 * size);
    const qreal q = 0.42 * size;
    path.moveTo(low + QPointF(q, 0.6 * size));
    // arcTo joins the moved-to point to the arc's start at -40 degrees with a straight line before
    // drawing the small curl.
    path.arcTo(QRectF(low.x() - q, low.y() - q, 2 * q, 2 * q), -40, 260);
    if (!mirrored)
        return path;
    QTransform flip;
    // Reflects about the vertical line through centre, so x maps to 2 * centre.x - x and the tails
    // swing to the right.
    flip.translate(centre.x(), 0).scale(-1, 1).translate(-centre.x(), 0);
    return flip.map(path);
}

QPainterPath chamferedRect(const QRectF &r, qreal cut)
{
    QPainterPath path;
    // The outline starts after the top-left cut and runs clockwise. cut must stay at most half the
    // shorter side; otherwise opposite cuts pass each other and the outline crosses itself.
    path.moveTo(r.left() + cut, r.top());
    path.lineTo(r.right() - cut, r.top());
    path.lineTo(r.right(), r.top() + cut);
    path.lineTo(r.right(), r.bottom() - cut);
    path.lineTo(r.right() - cut, r.bottom());
    path.lineTo(r.left() + cut, r.bottom());
    path.lineTo(r.left(), r.bottom() - cut);
    path.lineTo(r.left(), r.top() + cut);
    path.closeSubpath();
    return path;
}

QPainterPath pointedTablet(const QRectF &r, qreal point)
{
    const qreal midY = r.center().y();
    // The shoulder places the control points 18% of the height above and below the middle. Each
    // end is two cubics meeting at its tip, at r.left() or r.right() on the centre line, with
    // point setting how far the flat edges stop short of the tips.
    const qreal shoulder = r.height() * 0.18;
    QPainterPath path;
    path.moveTo(r.left() + point, r.top());
    path.lineTo(r.right() - point, r.top());
    path.cubicTo(r.right() - point * 0.4, r.top(), r.right() - point * 0.35, midY - shoulder,
                 r.right(), midY);
    path.cubicTo(r.right() - point * 0.35, midY + shoulder, r.right() - point * 0.4, r.bottom(),
                 r.right() - point, r.bottom());
    path.lineTo(r.left() + point, r.bottom());
    path.cubicTo(r.left() + point * 0.4, r.bottom(), r.left() + point * 0.35, midY + shoulder,
                 r.left(), midY);
    path.cubicTo(r.left() + point * 0.35, midY - shoulder, r.left() + point * 0.4, r.top(),
                 r.left() + point, r.top());
    path.closeSubpath();
    return path;
}

void paintDarkPlate(QPainter &painter, const QRectF &rect)
{
    painter.save();
    // Layered from the outside in: the plate's own shadow, the gilt border over the full rectangle
    // (which adds paintGilded's shadow), the lacquer face inset 2.6, the sheen, and a fine line
    // inset 5.2. For a 100 x 40 rect the face is 94.8 x 34.8 and the sheen spans top + 4 to top +
    // 20.
    const QPainterPath outer = chamferedRect(rect, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawPath(outer.translated(1.2, 2.0));
    paintGilded(painter, outer, 0.7);

    const QPainterPath face = chamferedRect(rect.adjusted(2.6, 2.6, -2.6, -2.6), 5.5);
    QLinearGradient lacquer(0, rect.top(), 0, rect.bottom());
    lacquer.setColorAt(0.0, QColor(0x2f, 0x62, 0x52));
    lacquer.setColorAt(0.45, QColor(0x17, 0x3d, 0x33));
    lacquer.setColorAt(1.0, QColor(0x0b, 0x22, 0x1d));
    painter.setBrush(lacquer);
    painter.setPen(QPen(QColor(0x1a, 0x10, 0x04), 0.6));
    painter.drawPath(face);

    // A soft sheen across the upper half, as on polished lacquer.
    QLinearGradient sheen(0, rect.top(), 0, rect.center().y());
    sheen.setColorAt(0.0, QColor(255, 255, 230, 46));
    sheen.setColorAt(1.0, QColor(255, 255, 230, 0));
    painter.setBrush(sheen);
    painter.setPen(Qt::NoPen);
    painter.drawPath(chamferedRect(rect.adjusted(4, 4, -4, -rect.height() / 2), 4));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xd9, 0xb4, 0x62, 120), 0.6));
    painter.drawPath(chamferedRect(rect.adjusted(5.2, 5.2, -5.2, -5.2), 3.5));
    painter.restore();
}

void paintRecess(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The lip: light below, dark above, which reads as a groove cut into the panel.
    painter.setBrush(QColor(0xe6, 0xc2, 0x74, 110));
    // The light rectangle reaches 1.0 below the well and the dark one 1.0 above. The dark one is
    // drawn over the light one and the well over both, so what remains is a light sliver under the
    // bottom edge and dark ones above the top and at the sides.
    painter.drawRoundedRect(rect.adjusted(-0.6, -0.2, 0.6, 1.0), radius + 0.6, radius + 0.6);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawRoundedRect(rect.adjusted(-0.6, -1.0, 0.6, 0.2), radius + 0.6, radius + 0.6);
    QLinearGradient well(0, rect.top(), 0, rect.bottom());
    well.setColorAt(0.0, QColor(0x02, 0x07, 0x06));
    well.setColorAt(0.35, QColor(0x08, 0x12, 0x10));
    well.setColorAt(1.0, QColor(0x10, 0x1f, 0x1b));
    painter.setBrush(well);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void addGrain(QImage &image, quint32 seed, int amplitude)
{
    SeededRandom random(seed);
    for (int y = 0; y < image.height(); ++y) {
        // The code reads each pixel as a 32-bit premultiplied QRgb, which the channel clamp below
        // relies on.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Transparent pixels draw no number, so the sequence follows the alpha layout, and
            // everything outside the outline stays exactly zero.
            if (a == 0)
                continue;
            // n spans -amplitude..amplitude. An amplitude of 0 gives a modulus of 1 and leaves the
            // pixel as it was.
            const int n = int(random.next() % (2 * amplitude + 1)) - amplitude;
            // Premultiplied pixels: keep every channel at or below alpha.
            const auto grain = [&](int c) { return std::clamp(c + n * a / 255, 0, a); };
            // Scaling n by a / 255 in integer arithmetic keeps the grain in proportion to
            // coverage: n = 3 at a = 128 adds 3 * 128 / 255 = 1.
            line[x] = qRgba(grain(qRed(p)), grain(qGreen(p)), grain(qBlue(p)), a);
        }
    }
}

} // namespace artwork
