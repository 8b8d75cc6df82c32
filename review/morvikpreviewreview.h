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

    void freezeDemoAndCheck();
    void checkFontsAndNews();
    void captureReviewFrame();

private:
    QWidget *window;
    // Deliberately without a parent: the search for the window's timers must never meet it.
    QTimer captureTimer;
    QString outputDir;
    QRegion textRegion;
    QSet<QByteArray> backgroundHashes;
    QJsonObject report;
    int frameCount = 0;
};

#endif
