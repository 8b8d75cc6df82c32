#include "review/morvikpreviewreview.h"

#include "review/textchecks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStringList>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWidget>

namespace {

constexpr int reviewFrameCount = 24;
constexpr int captureIntervalMs = 120;
constexpr int checkDelayMs = 900;
// Room around every text-bearing widget for anti-aliased edges, focus frames and glows.
constexpr int textMargin = 8;
// The news panel counts as readable from this many UTF-16 code units of trimmed text.
constexpr int minimumNewsLength = 15;
constexpr int newsSnippetLength = 120;

// The review's exit codes.
constexpr int reviewCompleted = 0;
constexpr int frameNotSaved = 3;
constexpr int reportNotWritten = 4;

} // namespace

void startReviewIfRequested(QWidget *window)
{
    if (!QCoreApplication::arguments().contains(QStringLiteral("--morvik-review"), Qt::CaseSensitive))
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Invisible on screen; grab() still renders the content.
    window->setWindowOpacity(0.0);
    // The window is still under construction here: the review is made once events flow.
    QTimer::singleShot(0, Qt::PreciseTimer, window, [window] { new MorvikPreviewReview(window); });
}

MorvikPreviewReview::MorvikPreviewReview(QWidget *window)
    : QObject(window)
    , window(window)
{
    // A present but empty MORVIK_REVIEW_OUTPUT would put the files in the file-system root,
    // which nobody asks for on purpose; it counts as unset and the default folder is used.
    const QByteArray requested = qgetenv("MORVIK_REVIEW_OUTPUT");
    outputDir = requested.isEmpty() ? QDir::currentPath() + QStringLiteral("/morvik-review")
                                    : QString::fromLocal8Bit(requested);
    // Bytes that are not text in the local encoding come back from the decoding as U+FFFD, and
    // every file name built from outputDir would then name another folder. Such a folder is
    // neither made nor written to: the first capture fails as for any folder that cannot be made.
    outputDirNameable = requested.isEmpty() || QFile::encodeName(outputDir) == requested;
    // A folder that cannot be made shows as a failed save at the first capture.
    if (outputDirNameable)
        QDir().mkpath(outputDir);
    connect(&captureTimer, &QTimer::timeout, this, [this] { captureReviewFrame(); });
    QTimer::singleShot(checkDelayMs, Qt::PreciseTimer, this, [this] { freezeDemoAndCheck(); });
}

void MorvikPreviewReview::freezeDemoAndCheck()
{
    // Only the scripted update is frozen; the background's repaint timer keeps running, since
    // its animation is what the frame hashes measure.
    const auto timers = window->findChildren<QTimer *>(QString(), Qt::FindChildrenRecursively);
    for (QTimer *timer : timers) {
        if (timer->property("morvikDemoProgress").toBool())
            timer->stop();
    }
    checkFontsAndNews();
    captureTimer.start(captureIntervalMs);
}

void MorvikPreviewReview::checkFontsAndNews()
{
    QJsonArray fontMissing;
    QJsonArray visibleTexts;
    QSet<QString> fontFamilies;
    bool newsFound = false;
    bool newsOk = false;
    QString newsSnippet;

    const auto widgets = window->findChildren<QWidget *>(QString(), Qt::FindChildrenRecursively);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window))
            continue;

        QString text;
        bool textBearing = false;
        if (const auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = button->text();
            textBearing = true;
        } else if (const auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            textBearing = !text.isEmpty();
        } else if (auto *view = qobject_cast<QWebView *>(widget)) {
            newsFound = true;
            text = view->page()->mainFrame()->toPlainText();
            const QString trimmed = text.trimmed();
            if (trimmed.size() >= minimumNewsLength && !looksLikeMojibake(trimmed))
                newsOk = true;
            newsSnippet = trimmed.left(newsSnippetLength);
            textBearing = true;
        } else if (qobject_cast<QProgressBar *>(widget)) {
            textBearing = true;
        }

        if (!text.isEmpty()) {
            // Laid out with the widget's own font, the news panel included: that is the font
            // the window falls back on, whatever the page's style names.
            checkVisibleTexts(text, widget->font(), widget->objectName(), &fontMissing,
                              &fontFamilies);
            visibleTexts.append(text);
        }

        if (textBearing) {
            const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
            textRegion += QRect(topLeft.x() - textMargin, topLeft.y() - textMargin,
                                widget->width() + 2 * textMargin,
                                widget->height() + 2 * textMargin);
        }
    }

    QJsonArray families;
    for (const QString &family : qAsConst(fontFamilies))
        families.append(family);

    const bool fontOk = fontMissing.isEmpty();
    report[QStringLiteral("font_missing")] = fontMissing;
    report[QStringLiteral("font_families")] = families;
    report[QStringLiteral("visible_texts")] = visibleTexts;
    report[QStringLiteral("font_ok")] = fontOk;
    report[QStringLiteral("news_ok")] = newsFound && newsOk;
    report[QStringLiteral("news_snippet")] = newsSnippet;
}

void MorvikPreviewReview::captureReviewFrame()
{
    // The pixmap is a temporary, so the converted frame owns its pixels alone and the mask
    // below paints on them without a further copy.
    QImage frame = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    const QString frameName = QStringLiteral("/frame-%1.png").arg(frameCount, 3, 10, QLatin1Char('0'));
    if (!outputDirNameable || !frame.save(outputDir + frameName)) {
        QCoreApplication::exit(frameNotSaved);
        return;
    }
    // Written before the mask, which blanks the text areas of this very image.
    if (frameCount == 0)
        frame.save(outputDir + QStringLiteral("/snapshot.png"));

    // Texts, progress bars and the news panel change on their own; blanking them leaves only
    // the background in the digest. An empty region blanks nothing.
    {
        QPainter painter(&frame);
        painter.setClipRegion(textRegion, Qt::ReplaceClip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(frame.rect(), Qt::transparent);
    }
    const QByteArray pixels = QByteArray::fromRawData(
        reinterpret_cast<const char *>(frame.constBits()), int(frame.sizeInBytes()));
    backgroundHashes.insert(QCryptographicHash::hash(pixels, QCryptographicHash::Sha256));

    ++frameCount;
    if (frameCount < reviewFrameCount)
        return;

    captureTimer.stop();
    report[QStringLiteral("frames")] = frameCount;
    report[QStringLiteral("background_unique_frames")] = backgroundHashes.size();
    report[QStringLiteral("background_animated")] = backgroundHashes.size() > 1;
    const QIcon icon = window->windowIcon();
    report[QStringLiteral("window_icon")] = !icon.isNull();
    if (!icon.isNull())
        icon.pixmap(QSize(64, 64), QIcon::Normal, QIcon::Off)
            .save(outputDir + QStringLiteral("/window-icon.png"));

    QFile file(outputDir + QStringLiteral("/runtime.json"));
    if (!file.open(QIODevice::WriteOnly)) {
        QCoreApplication::exit(reportNotWritten);
        return;
    }
    // A report cut short by a full disk or a failed close would read as a finished review;
    // such a run ends with the report's failure code like one whose report could not be opened.
    const QByteArray text = QJsonDocument(report).toJson(QJsonDocument::Indented);
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    const bool complete = written && file.error() == QFileDevice::NoError;
    if (!complete) {
        // A run that ends with the report's failure code leaves no report: a tool that looks
        // at the folder would otherwise find invalid JSON, or an empty file. Only a regular
        // file is taken away; a link or a device in its place was put there by someone else.
        const QFileInfo left(file.fileName());
        if (left.isFile() && !left.isSymLink())
            QFile::remove(file.fileName());
    }
    QCoreApplication::exit(complete ? reviewCompleted : reportNotWritten);
}
