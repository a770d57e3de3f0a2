#pragma once

#include "discipline.h"

#include "run/rules/grid_geometry.h"
#include "run/rules/recall_selection.h"

namespace lumivo::run {

// Random numbers, binary numbers and spoken numbers: digit grids in and outside school
// runs, scored by rows, in threes, one point a digit, or up to the first wrong digit.
class DigitDiscipline final : public Discipline
{
public:
    explicit DigitDiscipline(const RunSetup &setup);

    QStringList clips() const override;
    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }
    results::PegRecall pegRecall() const override;
    double boardPoint() const override;

    // How the grids of each phase are laid out and scored.
    struct Plan
    {
        bool spoken = false;
        bool schoolGroups = false; // school random numbers: the group view while memorising
        bool arrows = false;       // the school frame's arrows
        rules::DigitGridShape memoShape;
        rules::DigitGridShape recallShape;
        rules::GridMetrics metrics;       // memorisation, recall
        rules::GridMetrics resultMetrics; // the result
        int largestDigit = 9;
        rules::DigitScoring scoring = rules::DigitScoring::Rows40;
    };
    static Plan planOf(const QString &exerciseKey, bool school);

private:
    RunSetup m_setup;
    Plan m_plan;
    rules::HighlightCount m_highlight;
    rules::LineRule m_lines;
    rules::DigitAnswers m_answers;
    rules::Score m_score;
};

} // namespace lumivo::run
