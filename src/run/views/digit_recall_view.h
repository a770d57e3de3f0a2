#pragma once

#include "digit_grid_view.h"
#include "phase_view.h"

#include "run/rules/grid_geometry.h"
#include "run/rules/recall_selection.h"
#include "run/rules/run_settings.h"

namespace lumivo::run {

// Recalling a digit grid: one digit cell per item, filled by the keys (no editor per cell),
// the selected cell's highlight group marked, the page following the selection, a click
// selecting a cell; the school arrows move the selection.
class DigitRecallView : public PhaseView
{
    Q_OBJECT
public:
    struct Options
    {
        DigitGridLook grid;
        int largestDigit = 9;
        bool arrows = false; // the school frame's
    };
    DigitRecallView(const RunEnv &env,
                    int count,
                    const Options &options,
                    QWidget *parent = nullptr);

    DigitGridView *grid() const { return m_grid; }
    const rules::DigitAnswers &answers() const { return m_cells.answers(); }
    int selected() const { return m_cells.selected(); }

    bool takeKey(QKeyEvent *event) override;
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    void pageChosen(int page) override;
    void showEvent(QShowEvent *event) override;

private:
    // Shows what changed after the selection moved from `before` (and an answer at it or the
    // cell before it may have changed).
    void show(int before);

    Options m_options;
    rules::DigitCells m_cells;
    DigitGridView *m_grid;
};

} // namespace lumivo::run
