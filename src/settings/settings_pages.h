#pragma once

#include "app/page_registry.h"

namespace lumivo::settings {

// The exercise settings page.
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::settings
