#pragma once

#include "digit_grid_view.h"
#include "phase_view.h"

#include "run/rules/grid_geometry.h"
#include "run/rules/recall_selection.h"
#include "run/rules/run_settings.h"
#include "run/rules/scoring.h"

namespace lumivo::run {

// The result of a digit grid: each cell shows the answer in its state's colour, or the digit
// to recall while the pointer is over the grid; paged like the recall grid, the school arrows
// turning pages.
class DigitResultView : public PhaseView
{
    Q_OBJECT
public:
    struct Options
    {
        DigitGridLook grid;  // no highlight group
        bool arrows = false; // the school frame's
        // How the result was scored, explained under the grid.
        std::optional<rules::DigitScoring> scoring;
    };
    DigitResultView(const RunEnv &env,
                    const QList<int> &digits,
                    const rules::DigitAnswers &answers,
                    const Options &options,
                    QWidget *parent = nullptr);

    DigitGridView *grid() const { return m_grid; }

    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

private:
    Options m_options;
    DigitGridView *m_grid;
};

} // namespace lumivo::run
