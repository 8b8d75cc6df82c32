#pragma once

#include <QApplication>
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
