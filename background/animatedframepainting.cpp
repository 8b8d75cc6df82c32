#include "background/animatedframepainting.h"

#include "background/overlayshapes.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QRectF>

static void paintEmber(QPainter &painter, const EmberShape &ember)
{
    QRadialGradient glow(ember.centre, ember.radius);
    glow.setColorAt(0, QColor(255, 245, 179, ember.coreAlpha));
    glow.setColorAt(0.3, QColor(255, 211, 86, ember.midAlpha));
    glow.setColorAt(1, QColor(255, 207, 75, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(glow));
    const double r = ember.radius;
    painter.drawEllipse(QRectF(ember.centre.x() - r, ember.centre.y() - r, 2 * r, 2 * r));
}

static void paintWisp(QPainter &painter, const WispShape &wisp)
{
    QPainterPath path;
    path.moveTo(wisp.start);
    path.cubicTo(wisp.control1, wisp.control2, wisp.end);
    painter.setPen(QPen(QBrush(QColor(255, 242, 184, wisp.alpha)), 1.2, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintAnimatedFrame(QPainter &painter, const QPixmap &background, QSize size,
                        const std::function<double()> &secondsNow)
{
    const int w = size.width();
    const int h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset is in frame pixels: the border stays transparent on the translucent window.
    painter.drawPixmap(QRectF(2, 2, w - 4, h - 4), background, QRectF());
    if (background.isNull())
        return;

    // The overlay only tints what the artwork made opaque and never changes its alpha, so
    // embers and wisps cannot glow in the window's transparent surroundings.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.scale(w / 960.0, h / 640.0);
    const double seconds = secondsNow();
    for (int i = 0; i < emberCount; ++i)
        paintEmber(painter, emberAt(i, seconds));
    for (int j = 0; j < wispCount; ++j)
        paintWisp(painter, wispAt(j, seconds));
}
