#pragma once

#include "digit_grid_view.h"
#include "memo_view.h"

#include "run/rules/grid_geometry.h"
#include "run/rules/run_settings.h"

namespace lumivo::run {

// Memorising a digit grid (random numbers, binary numbers, in and outside school runs): the
// page of the highlight start, the keys that move the group, next-group on Right and on the
// metronome's beat, the page list coupled with the highlight, and, in school runs, the three
// arrows.
class DigitMemoView : public MemoView
{
    Q_OBJECT
public:
    struct Options
    {
        DigitGridLook grid;
        double metronomeSeconds = 0;
        bool arrows = false; // the school frame's
    };
    DigitMemoView(const RunEnv &env,
                  const QList<int> &digits,
                  const Options &options,
                  QWidget *parent = nullptr);

    DigitGridView *grid() const { return m_grid; }
    int highlightStart() const;

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return m_options.grid.highlight.isOn(); }
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    bool nextGroupByBeat() override;

private:
    Options m_options;
    DigitGridView *m_grid;
    int m_count;
};

} // namespace lumivo::run
