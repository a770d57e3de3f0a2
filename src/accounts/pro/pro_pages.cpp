#include "pro_pages.h"

namespace lumivo::accounts {

void registerProPages(shell::PageRegistry &pages)
{
    Q_UNUSED(pages);
}

} // namespace lumivo::accounts
