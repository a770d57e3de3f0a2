#include "pages.h"

#include "home_page.h"

#include "accounts/account_pages.h"
#include "catalogue/catalogue_pages.h"

namespace lumivo::shell {

void registerPages(app::PageRegistry &pages)
{
    pages.add<HomePage>(app::routes::home);
    accounts::registerPages(pages);
    catalogue::registerPages(pages);
}

} // namespace lumivo::shell
