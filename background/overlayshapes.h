#pragma once

#include <QPointF>

// The overlay that drifts over the launcher artwork, as pure functions of the shape's index and
// the seconds since the background was created. They are laid out in a design space of
// 960 x 640; the painter scales that space to the frame.

constexpr int emberCount = 22;
constexpr int wispCount = 3;

// One glowing ember: a radial gradient disc that rises from y = 427 to y = 62, sways and
// flickers, and fades to nothing at both ends of its climb so the restart cannot be seen.
struct EmberShape
{
    QPointF centre;
    double radius;
    double strength;   // 0 .. 0.5: flicker times the fade over the climb
    int coreAlpha;     // of the gradient stop at 0
    int midAlpha;      // of the gradient stop at 0.3
};

// One thin wisp of steam: a cubic curve whose bend and strength waver.
struct WispShape
{
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;
    int alpha;         // 24 .. 52
};

EmberShape emberAt(int index, double seconds);
WispShape wispAt(int index, double seconds);
