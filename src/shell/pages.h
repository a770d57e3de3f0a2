#pragma once

#include "app/page_registry.h"

namespace lumivo::shell {

// Registers every page of the application: the home page here, the rest by their subsystems.
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::shell
