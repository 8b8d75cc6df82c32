#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The freely licensed pictures the artwork is built from, read from where their Debian
// packages install them. Each loader returns a null image when its source is missing, and
// the caller stops with a message naming the package.
namespace artwork {

// kdegames-mahjongg-data-kf5, GPL-2.0-or-later (Eugene Trounev).
QString landscapeSourcePath();
// wesnoth-1.16-data, GPL-2.0-or-later (Kathrin Polikeit, Wesnoth 1.7, 2009).
QString figureSourcePath();

// Rasterises the ink landscape at the given pixel size with librsvg2-bin's rsvg-convert.
QImage renderLandscape(const QSize &size);
QImage loadFigure();

// Registers the logo typefaces (fonts-vollkorn) from their installed files so that the
// lettering never falls back to another serif on a machine with a different font setup.
// Returns the family name to ask for, or an empty string.
QString registerLogoFont();

// Maps the sepia landscape into the frame's palette: dark jade in the shadows, pale
// misty gold in the highlights, keeping a little of the original colour.
QImage toJadeInk(const QImage &sepia);

} // namespace artwork
