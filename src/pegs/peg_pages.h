#pragma once

#include "app/page_registry.h"

namespace lumivo::pegs {

// The peg section's pages: list, groups, parts, tables and drills.
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::pegs
