#include "student_pages.h"

namespace lumivo::accounts {

void registerStudentPages(shell::PageRegistry &pages)
{
    Q_UNUSED(pages);
}

} // namespace lumivo::accounts
