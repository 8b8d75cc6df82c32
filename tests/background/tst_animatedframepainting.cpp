#include "background/animatedframepainting.h"
#include "background/overlayshapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtTest>

#include <algorithm>
#include <cmath>

// What a translucent window's backing store holds of `part` (in frame pixels) after one paint
// of a frame of the given size; the painter is moved so that the part lands on the image, which
// lets a large frame be looked at closely without painting all of it.
static QImage paintedPart(const QPixmap &artwork, QSize size, const QRect &part, double seconds)
{
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-part.topLeft());
    paintAnimatedFrame(painter, artwork, size, [seconds] { return seconds; });
    return image;
}

static QImage paintedFrame(const QPixmap &artwork, QSize size, double seconds)
{
    return paintedPart(artwork, size, QRect(QPoint(), size), seconds);
}

// Where two moments of the overlay can differ, in the 960 x 640 design space: embers sway 9 px
// around x = 475 + (73 i mod 435), at most 846, climb between y = 427 and 62 and are at most
// 10 px in radius; the wisps rise well inside. 1 px more on every side for antialiasing.
static const QRectF overlayReach(455, 51, 412, 387);

// The bounding box of the pixels that differ between two frames of one size.
static QRect changedArea(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

static QPixmap filledArtwork(const QColor &colour)
{
    QPixmap artwork(1536, 1024);
    artwork.fill(colour);
    return artwork;
}

// The overlay on opaque black artwork, where every lit pixel is the overlay's own colour times
// its alpha. The design has 22 embers and 3 wisps; the tests below count them out themselves,
// so a frame that draws more or fewer shows. Between them the ember moments show every ember
// clearly and alone at least once; at none of the wisp moments does an ember come near the
// wisps.
static const QList<double> emberMoments = {3.0, 7.0, 8.0};
static const QList<double> wispMoments = {3.0, 7.0, 8.0, 24.0};

// Where the wisps rise, in the design space.
static const QRectF wispZone(575, 90, 75, 70);

static QPainterPath wispPath(const WispShape &wisp)
{
    QPainterPath path;
    path.moveTo(wisp.start);
    path.cubicTo(wisp.control1, wisp.control2, wisp.end);
    return path;
}

// The first ember whose glow reaches into the wisps' zone at that moment, or -1.
static int emberAmongWisps(double seconds)
{
    for (int index = 0; index < 22; ++index) {
        const EmberShape ember = emberAt(index, seconds);
        const double reach = ember.radius + 1;
        if (ember.strength > 0 && wispZone.adjusted(-reach, -reach, reach, reach).contains(ember.centre))
            return index;
    }
    return -1;
}

// The wisps' zone of a frame on black, enlarged so that the pen covers whole pixels.
constexpr int wispScale = 2;

static QImage paintedWisps(double seconds)
{
    const QRect part(wispZone.topLeft().toPoint() * wispScale, wispZone.size().toSize() * wispScale);
    return paintedPart(filledArtwork(Qt::black), QSize(960, 640) * wispScale, part, seconds);
}

// True when ember `index` is bright enough to judge and nothing else lights its disc.
static bool emberShowsAlone(int index, double seconds)
{
    const EmberShape ember = emberAt(index, seconds);
    if (ember.strength < 0.1)
        return false;
    const double margin = ember.radius + 2;
    if (wispZone.adjusted(-margin, -margin, margin, margin).contains(ember.centre))
        return false;
    for (int other = 0; other < 22; ++other) {
        const EmberShape neighbour = emberAt(other, seconds);
        if (other == index || neighbour.strength <= 0)
            continue;
        const QPointF gap = neighbour.centre - ember.centre;
        if (std::hypot(gap.x(), gap.y()) < ember.radius + neighbour.radius + 2)
            return false;
    }
    return true;
}

// Premultiplied: a colour at an alpha over black.
static QColor overBlack(const QColor &colour, double alpha)
{
    return QColor::fromRgbF(colour.redF() * alpha / 255, colour.greenF() * alpha / 255,
                            colour.blueF() * alpha / 255);
}

static int channelDistance(QRgb shown, const QColor &expected)
{
    return qMax(qAbs(qRed(shown) - expected.red()),
                qMax(qAbs(qGreen(shown) - expected.green()), qAbs(qBlue(shown) - expected.blue())));
}

static QString rgbText(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

static QString rgbText(const QColor &colour)
{
    return rgbText(colour.rgb());
}

class AnimatedFramePaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void alphaFollowsArtwork_data();
    void alphaFollowsArtwork();
    void emberGlowsWithItsStops_data();
    void emberGlowsWithItsStops();
    void nothingLitBeyondEmbersAndWisps_data();
    void nothingLitBeyondEmbersAndWisps();
    void wispShowsItsColourAndStrength_data();
    void wispShowsItsColourAndStrength();
    void wispsDrawnWithTheirPenWidth_data();
    void wispsDrawnWithTheirPenWidth();
};

void AnimatedFramePaintingTest::alphaFollowsArtwork_data()
{
    QTest::addColumn<QPixmap>("artwork");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("artworkOpaque");

    QTest::newRow("artwork missing: nothing at all is painted")
        << QPixmap() << QSize(960, 640) << false;
    QTest::newRow("fully transparent artwork: the overlay has nothing to tint")
        << filledArtwork(Qt::transparent) << QSize(960, 640) << false;
    QTest::newRow("opaque artwork at the window's size")
        << filledArtwork(QColor(43, 82, 64)) << QSize(960, 640) << true;
    // Unequal scales, so that a swapped or missing axis shows.
    QTest::newRow("opaque artwork on a narrower frame: inset in frame pixels, overlay scaled")
        << filledArtwork(QColor(43, 82, 64)) << QSize(480, 640) << true;
}

// The overlay tints only what the artwork made opaque and never changes alpha, so a frame's
// alpha is the artwork's inside a 2-pixel transparent border, whatever the moment; and the
// overlay moves between two moments exactly when there is opaque artwork to show it on, and
// only where the design space, scaled to the frame, puts it.
void AnimatedFramePaintingTest::alphaFollowsArtwork()
{
    QFETCH(QPixmap, artwork);
    QFETCH(QSize, size);
    QFETCH(bool, artworkOpaque);

    const QImage early = paintedFrame(artwork, size, 0.0);
    const QImage later = paintedFrame(artwork, size, 1.2);

    for (const QImage &frame : {early, later}) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool border =
                    x < 2 || y < 2 || x >= size.width() - 2 || y >= size.height() - 2;
                const int expected = !border && artworkOpaque ? 255 : 0;
                if (qAlpha(frame.pixel(x, y)) != expected)
                    QFAIL(qPrintable(QStringLiteral("alpha %1 at (%2, %3), expected %4")
                                         .arg(qAlpha(frame.pixel(x, y)))
                                         .arg(x).arg(y).arg(expected)));
            }
        }
    }
    QCOMPARE(early != later, artworkOpaque);

    if (artworkOpaque) {
        const double sx = size.width() / 960.0;
        const double sy = size.height() / 640.0;
        const QRectF reach(overlayReach.x() * sx, overlayReach.y() * sy,
                           overlayReach.width() * sx, overlayReach.height() * sy);
        const QRect changed = changedArea(early, later);
        QVERIFY2(reach.contains(QRectF(changed)),
                 qPrintable(QStringLiteral("changes within (%1, %2, %3 x %4)")
                                .arg(changed.x()).arg(changed.y())
                                .arg(changed.width()).arg(changed.height())));
    }
}

void AnimatedFramePaintingTest::emberGlowsWithItsStops_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("seconds"); // negative: no chosen moment shows the ember alone

    for (int index = 0; index < 22; ++index) {
        double seconds = -1;
        for (double moment : emberMoments) {
            if (emberShowsAlone(index, moment)) {
                seconds = moment;
                break;
            }
        }
        QTest::addRow("ember %d at t = %g s", index, seconds) << index << seconds;
    }
}

// From its centre out, an ember shows its core stop at the core alpha, its middle stop at the
// middle alpha at 0.3 of its radius, and fades from there to nothing at the rim, half way at
// 0.65. The frame is 16 times the design size, so that each probed pixel lies within a few
// hundredths of the radius of its point.
void AnimatedFramePaintingTest::emberGlowsWithItsStops()
{
    QFETCH(int, index);
    QFETCH(double, seconds);
    QVERIFY2(seconds >= 0, "no chosen moment shows this ember clearly and alone");

    constexpr int scale = 16;
    const EmberShape ember = emberAt(index, seconds);
    const QPointF centre = ember.centre * scale;
    const double radius = ember.radius * scale;
    const QRect part = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)
                           .toAlignedRect().adjusted(-2, -2, 2, 2);
    const QImage glow = paintedPart(filledArtwork(Qt::black), QSize(960, 640) * scale, part, seconds);

    const QColor core(255, 245, 179);
    const QColor middle(255, 211, 86);
    struct Probe
    {
        const char *where;
        double outwards; // of the radius
        QColor expected;
    };
    const Probe probes[] = {
        {"centre", 0, overBlack(core, ember.coreAlpha)},
        {"0.3 of the radius out", 0.3, overBlack(middle, ember.midAlpha)},
        {"0.65 of the radius out", 0.65, overBlack(middle, ember.midAlpha / 2.0)},
    };
    for (const Probe &probe : probes) {
        const QPointF at = centre + QPointF(probe.outwards * radius, 0);
        const QPoint pixel = QPoint(int(std::floor(at.x())), int(std::floor(at.y()))) - part.topLeft();
        const QRgb shown = glow.pixel(pixel);
        QVERIFY2(channelDistance(shown, probe.expected) <= 2,
                 qPrintable(QStringLiteral("ember %1 at t = %2 s, %3: shows %4 over black, expected %5")
                                .arg(index).arg(seconds).arg(QLatin1String(probe.where))
                                .arg(rgbText(shown), rgbText(probe.expected))));
    }
}

void AnimatedFramePaintingTest::nothingLitBeyondEmbersAndWisps_data()
{
    QTest::addColumn<double>("seconds");
    for (double moment : emberMoments)
        QTest::addRow("t = %g s", moment) << moment;
}

// Every lit pixel of a frame on black belongs to one of the 22 embers or the 3 wisps; a shape
// drawn beyond them lights a spot that none of them covers.
void AnimatedFramePaintingTest::nothingLitBeyondEmbersAndWisps()
{
    QFETCH(double, seconds);

    const QSize size(960, 640);
    const QImage frame = paintedFrame(filledArtwork(Qt::black), size, seconds);

    QPainterPath reach;
    for (int index = 0; index < 22; ++index) {
        const EmberShape ember = emberAt(index, seconds);
        // One pixel more for the antialiased rim.
        reach.addEllipse(ember.centre, ember.radius + 1, ember.radius + 1);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(1.2 + 2);
    for (int index = 0; index < 3; ++index)
        reach.addPath(stroker.createStroke(wispPath(wispAt(index, seconds))));
    reach.setFillRule(Qt::WindingFill);

    int strays = 0;
    QPoint brightestStray;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb shown = frame.pixel(x, y);
            if ((qRed(shown) | qGreen(shown) | qBlue(shown)) == 0
                || reach.contains(QPointF(x + 0.5, y + 0.5)))
                continue;
            if (strays++ == 0 || qRed(shown) > qRed(frame.pixel(brightestStray)))
                brightestStray = QPoint(x, y);
        }
    }
    QVERIFY2(strays == 0,
             qPrintable(QStringLiteral("%1 lit pixels outside every ember and wisp, the brightest %2 "
                                       "at (%3, %4)")
                            .arg(strays).arg(rgbText(frame.pixel(brightestStray)))
                            .arg(brightestStray.x()).arg(brightestStray.y())));
}

void AnimatedFramePaintingTest::wispShowsItsColourAndStrength_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("seconds");
    for (double moment : wispMoments)
        for (int index = 0; index < 3; ++index)
            QTest::addRow("wisp %d at t = %g s", index, moment) << index << moment;
}

// At twice the design size the pen is 2.4 pixels wide and wholly covers the pixel under each
// point of its curve: there a wisp shows its colour at its own alpha. Points close to another
// wisp are left out, where the two add up.
void AnimatedFramePaintingTest::wispShowsItsColourAndStrength()
{
    QFETCH(int, index);
    QFETCH(double, seconds);
    QCOMPARE(emberAmongWisps(seconds), -1);

    const QImage wisps = paintedWisps(seconds);
    const WispShape wisp = wispAt(index, seconds);
    const QPainterPath path = wispPath(wisp);
    QVector<QPointF> others;
    for (int other = 0; other < 3; ++other) {
        if (other == index)
            continue;
        const QPainterPath otherPath = wispPath(wispAt(other, seconds));
        for (int step = 0; step <= 200; ++step)
            others << otherPath.pointAtPercent(step / 200.0);
    }
    const QColor expected = overBlack(QColor(255, 242, 184), wisp.alpha);

    int judged = 0;
    for (int step = 1; step < 20; ++step) {
        const QPointF point = path.pointAtPercent(step / 20.0);
        const bool crowded = std::any_of(others.cbegin(), others.cend(), [&](const QPointF &other) {
            return std::hypot(other.x() - point.x(), other.y() - point.y()) < 2;
        });
        if (crowded)
            continue;
        ++judged;
        const QPointF inPart = (point - wispZone.topLeft()) * wispScale;
        const QRgb shown = wisps.pixel(int(std::floor(inPart.x())), int(std::floor(inPart.y())));
        QVERIFY2(channelDistance(shown, expected) <= 1,
                 qPrintable(QStringLiteral("wisp %1 at t = %2 s, %3 % along: shows %4 over black, "
                                           "expected %5 (alpha %6)")
                                .arg(index).arg(seconds).arg(step * 5).arg(rgbText(shown), rgbText(expected))
                                .arg(wisp.alpha)));
    }
    QVERIFY2(judged >= 5, "too few points of this wisp lie clear of the others");
}

void AnimatedFramePaintingTest::wispsDrawnWithTheirPenWidth_data()
{
    QTest::addColumn<double>("seconds");
    for (double moment : wispMoments)
        QTest::addRow("t = %g s", moment) << moment;
}

// How much light the wisps put on black, divided by their lengths and alphas, is the width of
// their pen. The square caps add a little and crossings of the curves take a little away:
// up to about 0.02 px either way.
void AnimatedFramePaintingTest::wispsDrawnWithTheirPenWidth()
{
    QFETCH(double, seconds);
    QCOMPARE(emberAmongWisps(seconds), -1);

    const QImage wisps = paintedWisps(seconds);
    // The red channel, in which the wisps' colour is full.
    double light = 0;
    for (int y = 0; y < wisps.height(); ++y)
        for (int x = 0; x < wisps.width(); ++x)
            light += qRed(wisps.pixel(x, y)) / 255.0;
    light /= wispScale * wispScale;

    double strokeLength = 0;
    for (int index = 0; index < 3; ++index) {
        const WispShape wisp = wispAt(index, seconds);
        strokeLength += wispPath(wisp).length() * wisp.alpha / 255.0;
    }
    const double width = light / strokeLength;
    QVERIFY2(std::abs(width - 1.2) <= 0.05,
             qPrintable(QStringLiteral("at t = %1 s the wisps' light amounts to a pen %2 px wide, "
                                       "expected 1.2 px")
                            .arg(seconds).arg(width, 0, 'f', 3)));
}

QTEST_MAIN(AnimatedFramePaintingTest)
#include "tst_animatedframepainting.moc"
