#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QList>
#include <QLabel>
#include <QPoint>

// The demonstration message on screen, if any: Qt shows tooltips in a label of its own class.
inline QLabel *visibleTip()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return static_cast<QLabel *>(widget);
    }
    return nullptr;
}

// Qt puts a tip 2 pixels right of and 16 below the point it is given (qtooltip.cpp), unless a
// screen edge is in the way; tests place their anchors so that the tip fits.
inline QPoint tipRequestedAt(const QLabel *tip)
{
    return tip->pos() - QPoint(2, 16);
}

// The intervals of the timers Qt runs on a shown tip: its expiry, which is how long the tip
// stays up unless the pointer leaves or another tip takes its place.
inline QList<int> tipTimerIntervals(QLabel *tip)
{
    QList<int> intervals;
    for (const QAbstractEventDispatcher::TimerInfo &timer :
         QAbstractEventDispatcher::instance()->registeredTimers(tip))
        intervals.append(timer.interval);
    return intervals;
}
