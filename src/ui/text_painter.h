#pragma once

#include "theme.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Text in one of the type styles, laid out like a block of the web page: every line box is
// the style's line height tall with the glyphs centred in it, and the button styles carry
// their text shadow.
namespace lumivo::ui {

struct TextOptions
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool elide = false; // one line cut with an ellipsis to the box width
    qreal scale = 1.0;  // the style's size and line height scaled (a long text made to fit)
};

// Line height of the style in px, unrounded.
qreal lineHeight(TextStyle style);

// Size of a text (the style's transform applied). maxWidth < 0: one unwrapped line.
QSizeF textSize(TextStyle style, const QString &text, qreal maxWidth = -1, qreal scale = 1.0);

// Integer size hint for a text, rounded up.
QSize textSizeHint(TextStyle style, const QString &text, int maxWidth = -1);

void paintText(QPainter &painter,
               const QRectF &box,
               TextStyle style,
               const QString &text,
               const QColor &colour,
               const TextOptions &options = {});

// Options that show the whole of a text in a box: one line at the style's size when it fits;
// else one line a little smaller; else wrapped at the largest size (down to `minScale`) whose
// lines fit the box's height; cut with an ellipsis only when even that does not fit.
TextOptions wholeTextOptions(TextStyle style,
                             const QString &text,
                             const QSizeF &box,
                             qreal minScale,
                             Qt::Alignment alignment = Qt::AlignCenter);

// Upper-cases the first letter only ("password" -> "Password").
QString capitalizeFirst(const QString &text);

} // namespace lumivo::ui
