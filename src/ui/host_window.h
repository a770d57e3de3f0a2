#pragma once

#include <QRect>

class QWidget;

// Overlays (dialogs, popup lists, loading covers) live on the real top-level window, also
// when the widget that opens them sits inside a scaled FittedPageFrame.
namespace lumivo::ui {

// The top-level window showing `widget`, looking through graphics-view embedding.
QWidget *hostWindow(QWidget *widget);

// `rect` in `widget`'s coordinates mapped to hostWindow(widget)'s coordinates.
QRect mapToHost(QWidget *widget, const QRect &rect);

} // namespace lumivo::ui
