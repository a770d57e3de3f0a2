#pragma once

#include <QString>

#include <functional>

// macOS hands links of the program's scheme to the running program as an Apple event, not as
// an argument. The toolkit turns that event into a URL whose host holds the link's fields, and
// a host is lower-cased on the way (the tokens in the fields are not). These functions take
// the event's text as it came instead.
namespace lumivo::shell {

// Installs the receiver of link events; call right after the application object exists, before
// the event loop runs, so a link that started the program is not missed. Links that arrive
// before setLinkEventReceiver are kept.
void startLinkEvents();

// Where the links go from now on; links kept until now are handed over first, in order.
void setLinkEventReceiver(std::function<void(const QString &link)> receiver);

} // namespace lumivo::shell
