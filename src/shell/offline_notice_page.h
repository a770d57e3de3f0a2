#pragma once

#include "app_context.h"

#include <QWidget>

namespace lumivo::shell {

// Shown instead of a page that needs the network while the device is offline:
// a header with only a back button, and the notice centred.
class OfflineNoticePage : public QWidget
{
    Q_OBJECT
public:
    OfflineNoticePage(AppContext &context, QWidget *parent = nullptr);
};

} // namespace lumivo::shell
