#pragma once

#include <QMainWindow>
#include <QPoint>

// The launcher's only main window. It has no frame and a translucent background, so its
// outline is the painted artwork; without a title bar it is moved by dragging any point that
// is not a button or the news view. It declares no signals or slots of its own, hence no
// Q_OBJECT: to Qt's meta-object system it is a QMainWindow.
class DemoWindow : public QMainWindow
{
public:
    DemoWindow();
    ~DemoWindow() override;

    // Watches every object of the application; returns true where it consumes the event.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dragging;
    QPoint dragOffset;
};
