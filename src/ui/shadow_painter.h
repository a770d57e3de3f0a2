#pragma once

#include "theme.h"

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>

class QPainter;

// Box shadows as the web draws them: a rounded rectangle grown by the spread, moved by the
// offset and blurred (Gaussian, sigma = blur / 2), never painted under the box itself.
// Blurred pictures are cached by size, so repainting a control costs one blit per shadow.
namespace lumivo::ui {

// How far the shadows of an elevation level reach outside the box.
QMargins elevationMargins(int level);

// The three layers of Theme::elevation(level) around `box` with corners of `radius`.
void paintElevation(QPainter &painter, const QRectF &box, qreal radius, int level);

// One outer shadow layer in `colour`.
void paintBoxShadow(QPainter &painter,
                    const QRectF &box,
                    qreal radius,
                    const ShadowLayer &layer,
                    const QColor &colour);

// An inset shadow (CSS `inset x y blur colour`) painted inside the rounded box.
void paintInsetShadow(QPainter &painter,
                      const QRectF &box,
                      qreal radius,
                      const QPointF &offset,
                      qreal blur,
                      const QColor &colour);

} // namespace lumivo::ui
