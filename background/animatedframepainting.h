#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;

// Paints one frame of the animated background onto a painter that is already active on a
// device of the given size: the artwork scaled into the frame with a 2-pixel inset, then the
// embers and wisps at the moment that secondsNow() reports. secondsNow is asked once, after
// the artwork is down, and not at all when there is no artwork, which leaves the frame empty.
void paintAnimatedFrame(QPainter &painter, const QPixmap &background, QSize size,
                        const std::function<double()> &secondsNow);
