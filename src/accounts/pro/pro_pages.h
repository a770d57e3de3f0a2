#pragma once

#include "shell/app_context.h"

namespace lumivo::accounts {

// Sign-in, registration, recovery, link landing, teacher sign-in, notifications, help, contact.
void registerProPages(shell::PageRegistry &pages);

} // namespace lumivo::accounts
