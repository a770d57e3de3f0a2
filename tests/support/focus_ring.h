#pragma once

#include "ui/theme.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

// Whether the focus ring around `control` shows on `surface` as the user sees it: the pixel
// just above the control's top centre, inside the ring's band, has the focus colour. A ring
// drawn beneath a widget that paints its own ground fails this.
inline bool ringDrawnOn(QWidget *surface, QWidget *control)
{
    const QPoint above = control->mapTo(surface, QPoint(control->width() / 2, 0)) - QPoint(0, 4);
    return surface->grab().toImage().pixelColor(above)
           == lumivo::ui::Theme::instance().palette.focus;
}
