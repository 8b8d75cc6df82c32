#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace artwork {

// A small linear congruential generator: the artwork must come out byte-identical on every
// run, so nothing may depend on a global or time-seeded random source.
class SeededRandom
{
public:
    explicit SeededRandom(quint32 seed) : state(seed) {}
    quint32 next();
    // Uniform in [0, 1).
    double unit();
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    quint32 state;
};

// Vertical gold ramp: pale highlight at the top edge, full gold, burnt bronze at the bottom.
QLinearGradient goldGradient(qreal top, qreal bottom);
// A lighter ramp for faces that carry dark captions.
QLinearGradient paleGoldGradient(qreal top, qreal bottom);

// Fills a path as raised gilt: a soft drop shadow, the gold ramp, a dark outline and a thin
// light edge along the top. Works in whatever coordinate space the painter is in.
void paintGilded(QPainter &painter, const QPainterPath &path, qreal outlineWidth = 0.8);

// A running square-key band (the Chinese "hui" fret) filling the given strip; unit is the
// grid step, the stroke covers about half of it.
QPainterPath fretBand(const QRectF &strip, qreal unit);
// A square spiral hooked into a corner of a frame; size is the square it fills.
QPainterPath fretCorner(const QPointF &corner, qreal size, Qt::Corner which);
// Stroke outline of a path as a fillable region, so frets can be gilded like solid shapes.
QPainterPath strokedOutline(const QPainterPath &centreLine, qreal width);

// An auspicious cloud: a curl of radius size round centre with a second, smaller curl
// inside, and a tail sweeping out to the left (or to the right when mirrored). A centre
// line, to be stroked or outlined.
QPainterPath cloudScroll(const QPointF &centre, qreal size, bool mirrored);

// A rectangle with its four corners cut at 45 degrees.
QPainterPath chamferedRect(const QRectF &rect, qreal cut);
// A tablet whose short ends come to blunt points, the shape of the large start plate.
QPainterPath pointedTablet(const QRectF &rect, qreal point);

// Dark lacquered plate with a double gilt border, for light captions.
void paintDarkPlate(QPainter &painter, const QRectF &rect);
// Dark recessed well (inner shadow, thin gilt lip) behind status text and progress tracks.
void paintRecess(QPainter &painter, const QRectF &rect, qreal radius);

// Adds fine monochrome grain so large gradients do not band once quantised to 8 bits.
void addGrain(QImage &image, quint32 seed, int amplitude);

QColor mix(const QColor &a, const QColor &b, double t);

} // namespace artwork
