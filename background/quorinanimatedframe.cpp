#include "background/quorinanimatedframe.h"

#include "background/animatedframepainting.h"

#include <QPainter>
#include <QTimer>

QuorinAnimatedFrame::QuorinAnimatedFrame(QWidget *parent)
    : QWidget(parent)
{
    background.load(QStringLiteral(":/velmora/background-v1.png"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No fill before each paint: the border and the artwork's transparent parts must stay
    // see-through on the translucent window.
    setAttribute(Qt::WA_NoSystemBackground);
    // The only time the size is set: the frame stays as large as its parent was at creation.
    setGeometry(parent->rect());
    clock.start();

    auto *repaintTimer = new QTimer(this);
    connect(repaintTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            update();
    });
    repaintTimer->start(40);
}

QuorinAnimatedFrame::~QuorinAnimatedFrame() = default;

void QuorinAnimatedFrame::paintEvent(QPaintEvent *)
{
    // The whole frame is painted every time; the paint clip keeps it to the region asked for.
    QPainter painter(this);
    paintAnimatedFrame(painter, background, size(),
                       [this] { return clock.elapsed() / 1000.0; });
}

void installAnimatedBackground(QWidget *centralWidget)
{
    // The frame takes its size from the central widget once, in its constructor, so the
    // central widget must already fill the window.
    centralWidget->resize(centralWidget->parentWidget()->size());
    auto *frame = new QuorinAnimatedFrame(centralWidget);
    frame->setObjectName(QStringLiteral("quorinAnimatedFrame"));
    frame->lower();
}
