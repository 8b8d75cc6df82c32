#pragma once

#include <QAbstractEventDispatcher>
#include <QList>
#include <QObject>

// A test reads a single shot's interval and type from the timer as armed, rather than from a
// stopwatch, which would measure the machine as well. Qt keeps a pending single shot as an
// object of the event dispatcher's until it fires: take the dispatcher's children before the
// code under test arms it, and its timer is among those of the children that are new.
inline QObjectList dispatcherObjects()
{
    return QAbstractEventDispatcher::instance()->children();
}

inline QList<QAbstractEventDispatcher::TimerInfo> singleShotsArmedSince(const QObjectList &before)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QList<QAbstractEventDispatcher::TimerInfo> armed;
    for (QObject *child : dispatcher->children()) {
        if (!before.contains(child))
            armed += dispatcher->registeredTimers(child);
    }
    return armed;
}
