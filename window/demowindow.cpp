#include "window/demowindow.h"

#include "review/morvikpreviewreview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWebView>

DemoWindow::DemoWindow()
    : QMainWindow(nullptr, Qt::WindowFlags())
    , dragging(false)
    , dragOffset(0, 0)
{
    // Replaces the flags rather than adding to them: no frame, title bar or system buttons.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    // An application-wide filter sees presses on every child widget before the child does,
    // which a filter on the window alone would not.
    QCoreApplication::instance()->installEventFilter(this);
    // Last, so that a review run is armed before any widget of the form exists.
    startReviewIfRequested(this);
}

DemoWindow::~DemoWindow()
{
    // First, so that no event reaches the filter while the children are being destroyed.
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DemoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses, moves and releases can start, carry or end a drag. Testing the type first
    // also keeps the filter from looking into objects that are still being constructed or
    // destroyed, which Qt sends child and parent events about.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    // Tooltips, the settings dialog and non-widget objects belong to other windows or none.
    if (!watched || !watched->isWidgetType())
        return false;
    QWidget *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;

    if (type == QEvent::MouseButtonRelease)
        dragging = false;

    if (type == QEvent::MouseMove && dragging) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            move(mouse->globalPos() - dragOffset);
            return true;
        }
        // The release was lost (for example to another window): the drag is over.
        dragging = false;
    }

    if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const bool clickable = qobject_cast<QAbstractButton *>(widget)
                || qobject_cast<QWebView *>(widget) || widget->inherits("QWebView");
            if (!clickable) {
                // The web view's inner parts must keep their clicks too, or links would drag.
                for (QWidget *w = widget; w && w != this; w = w->parentWidget()) {
                    if (qobject_cast<QWebView *>(w))
                        return false;
                }
                dragging = true;
                dragOffset = mouse->globalPos() - frameGeometry().topLeft();
                return true;
            }
        }
    }

    return QMainWindow::eventFilter(watched, event);
}
