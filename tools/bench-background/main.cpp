// Run: bench-background [runs [artwork.png]]
//
// Measures one paint of the animated background at the window's size against the part of it
// that no paint can skip: scaling the full-size artwork smoothly into the frame. Both paint
// into the kind of image a translucent window's backing store holds.

#include "background/animatedframepainting.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

static const QSize windowSize(960, 640);

static double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// Milliseconds for one whole frame, as the frame's paintEvent paints it at `seconds`.
static double timeFrame(QImage &target, const QPixmap &artwork, double seconds)
{
    target.fill(Qt::transparent);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&target);
    paintAnimatedFrame(painter, artwork, windowSize, [seconds] { return seconds; });
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds for the artwork alone, scaled with the same painter settings.
static double timeArtworkOnly(QImage &target, const QPixmap &artwork)
{
    target.fill(Qt::transparent);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(2, 2, windowSize.width() - 4, windowSize.height() - 4), artwork,
                       QRectF());
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    // Another artwork file can stand in for the embedded one, to weigh a face not yet embedded.
    const QString artworkPath =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(":/velmora/background-v1.png");
    const QPixmap artwork(artworkPath);
    if (artwork.isNull()) {
        std::fprintf(stderr, "bench-background: cannot load %s\n", qPrintable(artworkPath));
        return 1;
    }
    QImage target(windowSize, QImage::Format_ARGB32_Premultiplied);

    for (int i = 0; i < 20; ++i) {
        timeFrame(target, artwork, i * 0.04);
        timeArtworkOnly(target, artwork);
    }
    // Interleaved, so that a slow stretch of the machine weighs on both figures alike. The
    // moment advances by one 40 ms tick per run, as on screen.
    std::vector<double> frame, floor;
    for (int i = 0; i < runs; ++i) {
        frame.push_back(timeFrame(target, artwork, i * 0.04));
        floor.push_back(timeArtworkOnly(target, artwork));
    }

    const double frameMs = medianOf(frame);
    const double floorMs = medianOf(floor);
    // The face is repainted from time to time; the figures say which one they belong to.
    std::printf("artwork %s, %dx%d%s, into %dx%d; %d runs each, medians\n",
                qPrintable(artworkPath), artwork.width(), artwork.height(),
                artwork.hasAlphaChannel() ? " with alpha" : " opaque", windowSize.width(),
                windowSize.height(), runs);
    std::printf("whole frame (artwork, 22 embers, 3 wisps): %.3f ms\n", frameMs);
    std::printf("floor (smooth scaled artwork only):         %.3f ms\n", floorMs);
    std::printf("ratio frame / floor:                        %.3f\n", frameMs / floorMs);
    return 0;
}
