#include "peg_pages.h"

#include "peg_drill_page.h"
#include "peg_table_page.h"
#include "peg_tiles_page.h"
#include "weak_pegs_page.h"

namespace lumivo::pegs {

void registerPages(app::PageRegistry &pages)
{
    pages.add(app::routes::pegs, makePegListPage);
    pages.add(app::routes::pegGroup, makePegGroupPage);
    pages.add(app::routes::pegParts, makePegPartsPage);
    pages.add(app::routes::pegTable, makePegTablePage);
    pages.add(app::routes::pegPart, makePegTablePage);
    pages.add(app::routes::pegDrill, makePegDrillPage);
    pages.add(app::routes::pegPartDrill, makePegDrillPage);
    pages.add(app::routes::weakPegs, makeWeakPegsPage);
}

} // namespace lumivo::pegs
