#pragma once

#include "peg_pages_model.h"

#include "app/page.h"
#include "app/page_registry.h"

namespace lumivo::ui {
class ExerciseTile;
}

namespace lumivo::pegs {

// The peg list, a group page and the parts page: a centred grid of tiles under a header.
class PegTilesPage : public app::Page
{
    Q_OBJECT
public:
    PegTilesPage(app::AppContext &context,
                 const QString &title,
                 const QString &backPath,
                 const QList<PegTile> &tiles,
                 QWidget *parent = nullptr);

    // Opens or closes the tiles as the given models say (matched by key).
    void setActive(const QList<PegTile> &tiles);
    // The footer's way to the weak pegs of the student's runs.
    void addWeakPegsButton();

private:
    // A closed part says so to assistive technology.
    void describeClosed(ui::ExerciseTile *tile);
};

// The page makers of the section, for the registry.
app::Page *makePegListPage(const app::PageRequest &request, QWidget *parent);
app::Page *makePegGroupPage(const app::PageRequest &request, QWidget *parent);
app::Page *makePegPartsPage(const app::PageRequest &request, QWidget *parent);

} // namespace lumivo::pegs
