#include "window_activation.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef LUMIVO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace lumivo::shell {

namespace {

#ifdef LUMIVO_HAVE_XCB
// _NET_ACTIVE_WINDOW from a "pager" (source 2) at the current time, then the input focus:
// without a window manager nobody answers the request.
void activateOnX11(QWidget *window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (atom && screens.rem > 0) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = atom->atom;
        event.data.data32[0] = 2; // source: a pager, acting for the user
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection,
                       0,
                       screens.data->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    std::free(atom);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}
#endif

} // namespace

void bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
#ifdef LUMIVO_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        activateOnX11(window);
#endif
}

} // namespace lumivo::shell
