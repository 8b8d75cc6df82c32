#ifndef MORVIKPREVIEWREVIEW_H
#define MORVIKPREVIEWREVIEW_H

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QTimer>

class QWidget;

// Arms the unattended review run when "--morvik-review" is on the command line: the window is
// shown invisibly and, once the event loop runs, a MorvikPreviewReview is made on it.
// The window's constructor calls this as its last act.
void startReviewIfRequested(QWidget *window);

// The unattended review of the launcher window: freezes the scripted update, checks the texts,
// fonts and news panel, captures 24 frames and writes the report, then ends the event loop
// with the run's exit code. Owned by the window as a QObject child.
class MorvikPreviewReview : public QObject
{
public:
    explicit MorvikPreviewReview(QWidget *window);

    // The 900 ms step: stops the scripted update, runs the checks and starts the captures.
    void freezeDemoAndCheck();
    // Judges every visible text and the news panel, and builds the region of the
    // text-bearing widgets that the frame hashes leave out.
    void checkFontsAndNews();
    // One tick of the capture timer; the 24th writes the report and ends the event loop.
    void captureReviewFrame();

    const QString &outputFolder() const { return outputDir; }
    const QRegion &textBearingRegion() const { return textRegion; }
    const QJsonObject &reportSoFar() const { return report; }
    const QTimer &frameCaptureTimer() const { return captureTimer; }

private:
    QWidget *window;
    // Deliberately without a parent: the search for the window's timers must never meet it.
    QTimer captureTimer;
    QString outputDir;
    QRegion textRegion;
    QSet<QByteArray> backgroundHashes;
    QJsonObject report;
    int frameCount = 0;
    // False when the folder's name, as given in the environment, does not survive decoding:
    // Qt would then write to a folder of another name, so nothing is written at all.
    bool outputDirNameable = true;
};

#endif
