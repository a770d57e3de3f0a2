#include "digit_result_view.h"

#include "digit_grid_view.h"

#include "run/frames/scoring_panel.h"
#include "run/rules/score_explanation.h"

#include "ui/translator.h"

#include <QVBoxLayout>

namespace lumivo::run {

DigitResultView::DigitResultView(const RunEnv &env,
                                 const QList<int> &digits,
                                 const rules::DigitAnswers &answers,
                                 const Options &options,
                                 QWidget *parent)
    : PhaseView(parent), m_options(options), m_grid(new DigitGridView(digits, options.grid))
{
    setObjectName(QStringLiteral("digitResult"));
    m_grid->setRowWord(env.translator.t(QStringLiteral("row")));
    m_grid->answers().setAll(answers);
    m_grid->setStates(rules::checkDigits(answers, digits));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignHCenter);
    pageThrough(m_grid);
    if (options.scoring) {
        setScoring(new ScoringPanel(
            env.translator,
            rules::explainDigits(*options.scoring, rules::checkDigits(answers, digits))));
    }
}

std::optional<rules::ArrowButtons> DigitResultView::arrows() const
{
    if (!m_options.arrows)
        return std::nullopt;
    return pageArrows();
}

void DigitResultView::arrowClicked(SchoolFrame::Arrow which)
{
    turnPage(which);
}

} // namespace lumivo::run
