#pragma once

#include "shell/app_context.h"

namespace lumivo::accounts {

// /students, /students/add, /students/forgot and /profile.
void registerStudentPages(shell::PageRegistry &pages);

} // namespace lumivo::accounts
