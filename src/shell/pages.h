#pragma once

#include "app_context.h"

namespace lumivo::shell {

// Registers every page of the application by its route pattern.
void registerPages(PageRegistry &pages);

} // namespace lumivo::shell
