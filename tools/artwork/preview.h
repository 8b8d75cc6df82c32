#pragma once

#include <QImage>

// How the face looks in the running window: scaled into QRectF(2, 2, 956, 636) as the
// window does, with the ember and steam overlay at a fixed moment and rough stand-ins for
// the widgets in their colours, over a neutral desktop. For judging the art, not a test.
namespace artwork {

QImage paintPreview(const QImage &face, double overlaySeconds);

} // namespace artwork
