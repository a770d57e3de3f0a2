#pragma once

#include "ui/theme.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

// Whether the focus ring around `control` shows on `surface` as the user sees it: the pixel
// just above the top centre of the ringed box (the control, or the box `boxInset` inside it),
// inside the ring's band, has the focus colour. A ring drawn beneath a widget that paints its
// own ground fails this.
inline bool ringDrawnOn(QWidget *surface, QWidget *control, qreal boxInset = 0)
{
    const QPoint top(control->width() / 2, qRound(boxInset));
    const QPoint above = control->mapTo(surface, top) - QPoint(0, 4);
    return surface->grab().toImage().pixelColor(above)
           == lumivo::ui::Theme::instance().palette.focus;
}
