#include "catalogue_pages.h"

#include "exercises_page.h"

namespace lumivo::catalogue {

void registerPages(app::PageRegistry &pages)
{
    pages.add<ExercisesPage>(app::routes::exercises);
}

} // namespace lumivo::catalogue
