#pragma once

#include <QColor>

namespace lumivo::ui {

// Relative luminance of an opaque colour (sRGB, 0 black .. 1 white).
double relativeLuminance(const QColor &colour);

// The contrast ratio of a text colour on its ground, 1 .. 21. A translucent text colour is
// first blended over the (opaque) ground, as it is drawn.
double contrastRatio(const QColor &text, const QColor &ground);

// The least ratio a text the user has to read needs.
inline constexpr double kReadableContrast = 4.5;

} // namespace lumivo::ui
