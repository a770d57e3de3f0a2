#pragma once

#include "app/page_registry.h"

namespace lumivo::accounts {

// Registers the pages of the accounts: sign-in, registration and recovery, the link landing,
// the teacher sign-in, notifications, help, contact, the students, adding and recovering a
// student, and the profile.
void registerPages(app::PageRegistry &pages);

} // namespace lumivo::accounts
