#include "background/overlayshapes.h"

#include <cmath>

// Kept to eight decimals, a hair below pi, as the fade was tuned: frames stay bit-identical
// to the tuned look, and the expected values in the tests depend on it.
static constexpr double fadePi = 3.14159265;

EmberShape emberAt(int index, double seconds)
{
    const double i = index;
    // Four climbing speeds; consecutive embers start 0.618 of a climb apart so they never bunch.
    const double phase = (0.09 + 0.012 * (index % 4)) * seconds + 0.618 * i;
    const double frac = phase - static_cast<int>(std::floor(phase));

    EmberShape ember;
    ember.centre = QPointF(475 + (73 * index) % 435 + 9 * std::sin(0.55 * seconds + i),
                           427 - 365 * frac);
    ember.radius = 4 * (1.4 + 0.55 * (index % 3));
    ember.strength = (0.3 + 0.2 * std::sin(1.4 * seconds + i)) * std::sin(fadePi * frac);
    ember.coreAlpha = static_cast<int>(ember.strength * 210);
    ember.midAlpha = static_cast<int>(ember.strength * 130);
    return ember;
}

WispShape wispAt(int index, double seconds)
{
    const double j = index;
    WispShape wisp;
    wisp.start = QPointF(608 + 3 * j, 157);
    wisp.control1 = QPointF(587 + 8 * std::sin(seconds + j), 137);
    wisp.control2 = QPointF(628 + 9 * std::sin(0.7 * seconds + j), 118);
    wisp.end = QPointF(607 + 4 * j, 96);
    wisp.alpha = 24 + static_cast<int>(14 * (std::sin(seconds + j) + 1));
    return wisp;
}
