// Run: bench-capture [runs]
//
// Times one capture tick of the review run on the real 960 x 640 launcher window, built the
// way start-up builds it, and the same work split into its parts: the grab, the conversion to
// ARGB32, the PNG save, the mask of the text-bearing widgets and the SHA-256 of the pixels.
// The tick should cost no more than its parts; anything above them is a conversion or a copy
// that the steps do not need.

#include "app/startup.h"
#include "review/morvikpreviewreview.h"
#include "window/demowindow.h"
#include "window/updater.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

struct Part
{
    const char *name;
    std::vector<double> samples;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;

    QTemporaryDir out;
    if (!out.isValid())
        return 1;
    qputenv("MORVIK_REVIEW_OUTPUT", QFile::encodeName(out.path()));

    registerApplicationFonts(embeddedFontPaths());
    DemoWindow window;
    Updater form;
    assembleLauncherWindow(window, form);
    window.show();
    QCoreApplication::processEvents();

    // A review's ticks 1 to 22: tick 0 also writes the snapshot and tick 23 finishes the run,
    // so neither is an ordinary tick. A fresh review takes over when one has used its ticks.
    MorvikPreviewReview *review = nullptr;
    int ticksUsed = 0;
    const auto ordinaryTick = [&]() -> MorvikPreviewReview * {
        if (!review || ticksUsed == 22) {
            delete review;
            review = new MorvikPreviewReview(&window);
            review->checkFontsAndNews();
            review->captureReviewFrame();
            ticksUsed = 0;
        }
        ++ticksUsed;
        return review;
    };

    std::vector<double> ticks;
    Part grab{"grab", {}};
    Part conversion{"conversion to ARGB32", {}};
    Part png{"PNG save", {}};
    Part masking{"masking", {}};
    Part digest{"SHA-256", {}};
    std::vector<double> copies;

    for (int run = 0; run < runs; ++run) {
        MorvikPreviewReview *current = ordinaryTick();
        ticks.push_back(millisecondsOf([current] { current->captureReviewFrame(); }));

        QPixmap pixmap;
        QImage frame;
        grab.samples.push_back(millisecondsOf([&] { pixmap = window.grab(); }));
        conversion.samples.push_back(millisecondsOf([&] {
            frame = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            pixmap = QPixmap();
        }));
        const QString name = out.filePath(QStringLiteral("part-%1.png").arg(run));
        png.samples.push_back(millisecondsOf([&] { frame.save(name); }));
        // For scale only: what one more copy of the frame would add to the tick.
        copies.push_back(millisecondsOf([&] { QImage copy = frame.copy(); }));
        masking.samples.push_back(millisecondsOf([&] {
            QPainter painter(&frame);
            painter.setClipRegion(current->textBearingRegion(), Qt::ReplaceClip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(frame.rect(), Qt::transparent);
        }));
        digest.samples.push_back(millisecondsOf([&] {
            const QByteArray pixels = QByteArray::fromRawData(
                reinterpret_cast<const char *>(frame.constBits()), int(frame.sizeInBytes()));
            QCryptographicHash::hash(pixels, QCryptographicHash::Sha256);
        }));
    }
    delete review;

    std::printf("capture tick of a %d x %d window, %d runs, medians in ms\n", window.width(),
                window.height(), runs);
    double sumOfParts = 0;
    for (const Part *part : {&grab, &conversion, &png, &masking, &digest}) {
        const double median = medianOf(part->samples);
        sumOfParts += median;
        std::printf("  %-22s %8.2f\n", part->name, median);
    }
    const double tick = medianOf(ticks);
    const double pngMedian = medianOf(png.samples);
    std::printf("  %-22s %8.2f\n", "sum of parts", sumOfParts);
    std::printf("  %-22s %8.2f\n", "whole tick", tick);
    std::printf("tick / sum of parts: %.3f\n", tick / sumOfParts);
    std::printf("tick without PNG / parts without PNG: %.3f (%.2f vs %.2f)\n",
                (tick - pngMedian) / (sumOfParts - pngMedian), tick - pngMedian,
                sumOfParts - pngMedian);
    std::printf("for scale, one copy of the frame: %.2f\n", medianOf(copies));
    return 0;
}
