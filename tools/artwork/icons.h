#pragma once

#include <QImage>

// The two icons that go with the launcher face.
namespace artwork {

// 48 x 48, fully opaque: the figure's hooded head, cropped tight, on the moonlit ground of
// the face, in a thin gilt border.
QImage paintPortraitIcon(const QImage &figure);

// 1254 x 1254 gilded medallion on a fully transparent surround: a key-fret ring round a
// longevity roundel, gold on jade.
QImage paintMedallion();

} // namespace artwork
