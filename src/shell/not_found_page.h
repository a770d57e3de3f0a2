#pragma once

#include "app/page.h"

namespace lumivo::shell {

// Shown for a path that leads to no page (a stale link, a page not in this version): the
// notice and a way back.
class NotFoundPage : public app::Page
{
    Q_OBJECT
public:
    NotFoundPage(app::AppContext &context, QWidget *parent = nullptr);
};

} // namespace lumivo::shell
