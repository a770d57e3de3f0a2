#pragma once

#include "app/page.h"

namespace lumivo::shell {

// Shown instead of a page that needs the network while the device is offline: a header with
// only a back button, and the notice centred.
class OfflineNoticePage : public app::Page
{
    Q_OBJECT
public:
    OfflineNoticePage(app::AppContext &context, QWidget *parent = nullptr);
};

} // namespace lumivo::shell
