#pragma once

class QWidget;

namespace lumivo::shell {

// Brings the window in front of the others with the keyboard focus: unminimised, raised and
// activated. A link the user opened elsewhere asked for it, so on X11 the window manager is
// asked the way a task bar asks, with the current time, which focus-stealing rules let
// through (a request with the program's own last event time would be ignored).
void bringToFront(QWidget *window);

} // namespace lumivo::shell
