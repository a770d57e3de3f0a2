#pragma once

#include "peg_pages_model.h"

#include "app/page.h"
#include "app/page_registry.h"

namespace lumivo::pegs {

class PegTableCard;
class WordCardOverlay;

// A peg table with the student's progress on every peg, scaled down to fit the window;
// an entry opens the large card overlay, "Practice" the drill.
class PegTablePage : public app::Page
{
    Q_OBJECT
public:
    PegTablePage(app::AppContext &context,
                 const QString &exerciseKey,
                 const QString &part,
                 const TableLayout &layout,
                 QWidget *parent = nullptr);

    PegTableCard *card() const { return m_card; }
    WordCardOverlay *overlay() const { return m_overlay; }

private:
    PegTableCard *m_card;
    WordCardOverlay *m_overlay;
};

app::Page *makePegTablePage(const app::PageRequest &request, QWidget *parent);

} // namespace lumivo::pegs
