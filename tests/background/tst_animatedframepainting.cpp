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
    QTest::newRow("opaque artwork on a smaller frame: the inset stays 2 frame pixels")
        << filledArtwork(QColor(43, 82, 64)) << QSize(480, 320) << true;
}

// The overlay tints only what the artwork made opaque and never changes alpha, so a frame's
// alpha is the artwork's inside a 2-pixel transparent border, whatever the moment; and the
// overlay moves between two moments exactly when there is opaque artwork to show it on.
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
}

QTEST_MAIN(AnimatedFramePaintingTest)
#include "tst_animatedframepainting.moc"
