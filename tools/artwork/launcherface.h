#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>

// The launcher's whole painted face: a 1536 x 1024 picture that the window scales into
// QRectF(2, 2, 956, 636). Everything here is laid out in the window's own 960 x 640 pixels
// and mapped onto the picture once, so the plates land exactly under the widgets.
namespace artwork {

constexpr int faceWidth = 1536;
constexpr int faceHeight = 1024;

struct FaceSources
{
    QImage landscape; // chinese_landscape.svgz rasterised at landscapeRasterSize()
    QImage figure;    // the portrait, straight from its PNG
    QString logoFamily;
};

QSize landscapeRasterSize();

// Window pixel (x, y) -> picture pixel ((x - 2) * 1536 / 956, (y - 2) * 1024 / 636).
QTransform windowToFace();

// The ornamented outline in window pixels: fully transparent outside it.
QPainterPath faceOutline();

// Paints the face. Inside the outline the alpha is 252 or 253, never 255: the window
// composes it over the desktop as a translucent top-level.
QImage paintLauncherFace(const FaceSources &sources);

} // namespace artwork
