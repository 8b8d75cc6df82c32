#include "background/animatedframepainting.h"

#include <QPainter>
#include <QtTest>

// What a translucent window's backing store holds after one paint of the background.
static QImage paintedFrame(const QPixmap &artwork, QSize size, double seconds)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    paintAnimatedFrame(painter, artwork, size, [seconds] { return seconds; });
    return frame;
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

class AnimatedFramePaintingTest : public QObject
{
    Q_OBJECT

private slots:
    void alphaFollowsArtwork_data();
    void alphaFollowsArtwork();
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

QTEST_MAIN(AnimatedFramePaintingTest)
#include "tst_animatedframepainting.moc"
