#pragma once

#include <QList>
#include <QMarginsF>
#include <Qt>

#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace lumivo::ui {

// Makes a painted control a keyboard control, the one way every page does it: Tab reaches
// it, it shows the theme's focus ring (drawn around its box with the given corner radius)
// while its focus came from the keyboard and never after a click, and Enter or Space
// activate it. A button is activated as its own Space key does it (so a busy button still
// ignores it); any other widget, or a button given `activate`, runs `activate`. A widget
// without either leaves Enter and Space alone (a chooser that answers the arrows).
void makeFocusable(QWidget *widget,
                   qreal radius,
                   std::function<void()> activate = {},
                   const QMarginsF &boxMargins = {});

// Paints the focus ring around a box, for a control that paints focusable parts of its own
// (the entries of a painted table).
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius);
// Whether focus that came for this reason shows the ring.
bool isKeyboardFocus(Qt::FocusReason reason);

// The controls inside `root` that Tab reaches, in the window's Tab order.
QList<QWidget *> focusChainWithin(const QWidget *root);
// Tab inside a dialog or overlay: moves the focus to the next (or previous) of its own
// controls, round from the last to the first, never out of it. Always true.
bool cycleFocusWithin(QWidget *root, bool next);

// True when the focus is on a control that Enter activates (a button, a link, a card): a
// page's Enter for its primary action then leaves the key to it.
bool focusTakesEnter();

// True for a widget made focusable by makeFocusable.
bool isKeyboardControl(const QWidget *widget);

// True while the widget shows the focus ring.
bool showsFocusRing(const QWidget *widget);

// True when the last key or button pressed in the application was a key: focus moved without
// a reason of its own (a dialog opening, a page focusing its first field) then counts as
// keyboard focus.
bool lastInputWasKeyboard();

} // namespace lumivo::ui
