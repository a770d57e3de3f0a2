#pragma once

#include "app/page_registry.h"

namespace lumivo::catalogue {

// The exercises page (and, as they come, the level ladder and the settings page).
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::catalogue
