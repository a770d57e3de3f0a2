#include "pages.h"

#include "home_page.h"

#include "accounts/account_pages.h"
#include "catalogue/catalogue_pages.h"
#include "pegs/peg_pages.h"
#include "progress/progress_pages.h"
#include "run/run_page.h"
#include "settings/settings_pages.h"
#include "worksheets/worksheet_pages.h"

namespace lumivo::shell {

void registerPages(app::PageRegistry &pages)
{
    pages.add<HomePage>(app::routes::home);
    accounts::registerPages(pages);
    catalogue::registerPages(pages);
    pegs::registerPages(pages);
    settings::registerPages(pages);
    worksheets::registerPages(pages);
    run::registerPages(pages);
    progress::registerPages(pages);
}

} // namespace lumivo::shell
