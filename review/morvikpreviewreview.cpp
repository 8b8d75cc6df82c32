#include "review/morvikpreviewreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

void startReviewIfRequested(QWidget *window)
{
    if (!QCoreApplication::arguments().contains(QStringLiteral("--morvik-review"), Qt::CaseSensitive))
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowOpacity(0.0);
    QTimer::singleShot(0, Qt::PreciseTimer, window, [window] { new MorvikPreviewReview(window); });
}

MorvikPreviewReview::MorvikPreviewReview(QWidget *window)
    : QObject(window)
    , window(window)
{
    // An empty MORVIK_REVIEW_OUTPUT would name the file-system root; treat it as unset.
    const QByteArray requested = qgetenv("MORVIK_REVIEW_OUTPUT");
    outputDir = requested.isEmpty() ? QDir::currentPath() + QStringLiteral("/morvik-review")
                                    : QString::fromLocal8Bit(requested);
    QDir().mkpath(outputDir);
    connect(&captureTimer, &QTimer::timeout, this, [this] { captureReviewFrame(); });
    QTimer::singleShot(900, Qt::PreciseTimer, this, [this] { freezeDemoAndCheck(); });
}

void MorvikPreviewReview::freezeDemoAndCheck()
{
    const auto timers = window->findChildren<QTimer *>(QString(), Qt::FindChildrenRecursively);
    for (QTimer *timer : timers) {
        if (timer->property("morvikDemoProgress").toBool())
            timer->stop();
    }
    checkFontsAndNews();
    captureTimer.start(120);
}

void MorvikPreviewReview::checkFontsAndNews()
{
}

void MorvikPreviewReview::captureReviewFrame()
{
}
