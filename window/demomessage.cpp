#include "window/demomessage.h"

#include <QPoint>
#include <QString>
#include <QToolTip>
#include <QWidget>

void showDemoMessage(QWidget *window, QWidget *anchor, const QString &text)
{
    // Twelve pixels above the anchor's top edge, so the tip does not cover the control itself.
    const QPoint abovePoint = anchor->mapToGlobal(QPoint(anchor->width() / 2, -12));
    // The whole window is the tip's area: moving the pointer within the launcher keeps it up.
    QToolTip::showText(abovePoint, text, window, window->rect(), 2500);
}
