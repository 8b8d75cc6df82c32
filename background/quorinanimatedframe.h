#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

class QPaintEvent;

// The launcher artwork over the whole window, with embers and steam drifting over it. It lies
// beneath the form's widgets and lets every mouse event through to the widget below, so a press
// on the artwork can still drag the frameless window. What a paint shows depends only on the
// time since construction, never on how many frames were painted.
class QuorinAnimatedFrame : public QWidget
{
public:
    explicit QuorinAnimatedFrame(QWidget *parent);
    ~QuorinAnimatedFrame() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap background;
    QElapsedTimer clock;
};

// Puts the animated background beneath every widget of the form. Other code finds the frame
// by its object name, "quorinAnimatedFrame".
void installAnimatedBackground(QWidget *centralWidget);
