#pragma once

class QWidget;

namespace lumivo::ui {

// Keeps `widget` covering its parent: the parent's whole rectangle now and after every
// resize. With `stayOnTop`, a visible cover is raised again whenever the parent gains a child,
// so that nothing added later lands on top of it.
void coverParent(QWidget *widget, bool stayOnTop = false);

} // namespace lumivo::ui
