#pragma once

#include "app/page_registry.h"

namespace lumivo::worksheets {

// The exam page, on its two routes.
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::worksheets
