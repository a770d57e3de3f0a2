#include "digit_discipline.h"

#include "run/rules/run_record.h"

#include "run/rules/highlight.h"
#include "run/rules/spoken.h"
#include "run/views/digit_memo_view.h"
#include "run/views/digit_recall_view.h"
#include "run/views/digit_result_view.h"
#include "run/views/school_groups_view.h"
#include "run/views/spoken_view.h"

namespace lumivo::run {

namespace {

// The large cells of the school grids.
constexpr rules::GridMetrics kSchoolCells{45, 4, 10, 12, 60, 10};
constexpr rules::DigitGridShape kSchoolNumbersResult{8, 0};

int amountOf(const RunSetup &setup)
{
    const std::optional<double> amount
        = rules::readNumber(setup.settings.value(QStringLiteral("amount")));
    return amount && *amount >= 0 ? int(*amount) : int(setup.problem.digits.size());
}

} // namespace

DigitDiscipline::Plan DigitDiscipline::planOf(const QString &exerciseKey, bool school)
{
    Plan plan;
    if (exerciseKey == QLatin1String("spokenNumbers")) {
        plan.spoken = true;
        plan.memoShape = plan.recallShape = rules::kSpokenGrid;
        plan.scoring = rules::DigitScoring::Spoken;
    } else if (exerciseKey == QLatin1String("binaryNumbers")) {
        plan.largestDigit = 1;
        if (school) {
            plan.arrows = true;
            plan.memoShape = plan.recallShape = rules::kSchoolBinaryGrid;
            plan.metrics = plan.resultMetrics = kSchoolCells;
            plan.scoring = rules::DigitScoring::Threes;
        } else {
            plan.memoShape = plan.recallShape = rules::kBinaryGrid;
            plan.scoring = rules::DigitScoring::Rows30;
        }
    } else if (school) {
        plan.arrows = true;
        plan.schoolGroups = true;
        plan.recallShape = rules::kSchoolNumbersRecallGrid;
        plan.metrics = plan.resultMetrics = kSchoolCells;
        plan.scoring = rules::DigitScoring::Each;
    } else {
        plan.memoShape = plan.recallShape = rules::kRandomNumbersGrid;
        plan.scoring = rules::DigitScoring::Rows40;
    }
    return plan;
}

DigitDiscipline::DigitDiscipline(const RunSetup &setup)
    : m_setup(setup)
    , m_plan(planOf(setup.exerciseKey, setup.school()))
    , m_highlight(rules::HighlightCount::fromSetting(
          setup.settings.value(QStringLiteral("highlightCount"))))
    , m_lines(rules::LineRule::fromSetting(setup.settings.value(QStringLiteral("line"))))
{
    m_score.total = amountOf(setup);
}

QStringList DigitDiscipline::clips() const
{
    QStringList clips;
    if (m_plan.spoken) {
        const QString voice = m_setup.settings.value(QStringLiteral("voice")).toString();
        for (int step = 0; step < rules::kLeadInLetters; ++step)
            clips.append(rules::leadInClip(step));
        for (int digit = 0; digit <= 9; ++digit)
            clips.append(rules::digitClip(digit, voice));
    } else if (m_highlight.isOn() && !m_plan.schoolGroups) {
        clips.append(rules::kTickClip);
    }
    return clips;
}

PhaseView *DigitDiscipline::memorisation(const RunEnv &env)
{
    const QList<int> &digits = m_setup.problem.digits;
    if (m_plan.spoken)
        return new SpokenView(env,
                              digits,
                              rules::spokenSpeedMs(m_setup.settings),
                              m_setup.settings.value(QStringLiteral("voice")).toString());
    if (m_plan.schoolGroups)
        return new SchoolGroupsView(digits, rules::schoolGroups(m_highlight, int(digits.size())));
    DigitMemoView::Options options;
    // The school grid draws no separation lines.
    options.grid = {
        m_plan.memoShape, m_plan.metrics, m_highlight, m_plan.arrows ? rules::LineRule{} : m_lines};
    options.metronomeSeconds
        = rules::readNumber(m_setup.settings.value(QStringLiteral("metronome"))).value_or(0);
    options.arrows = m_plan.arrows;
    return new DigitMemoView(env, digits, options);
}

PhaseView *DigitDiscipline::recall(const RunEnv &env)
{
    DigitRecallView::Options options;
    // Spoken numbers and the school grids mark nothing beyond the selected cell.
    const bool plain = m_plan.spoken || m_plan.arrows;
    options.grid = {m_plan.recallShape,
                    m_plan.metrics,
                    plain ? rules::HighlightCount::none() : m_highlight,
                    plain ? rules::LineRule{} : m_lines};
    options.largestDigit = m_plan.largestDigit;
    options.arrows = m_plan.arrows;
    return new DigitRecallView(env, int(m_setup.problem.digits.size()), options);
}

void DigitDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<DigitRecallView *>(recall))
        m_answers = view->answers();
    m_checked = rules::checkDigits(m_answers, m_setup.problem.digits);
    m_score
        = rules::scoreDigits(m_plan.scoring, m_answers, m_setup.problem.digits, amountOf(m_setup));
}

PhaseView *DigitDiscipline::result(const RunEnv &env)
{
    DigitResultView::Options options;
    options.grid = {m_plan.schoolGroups ? kSchoolNumbersResult : m_plan.recallShape,
                    m_plan.resultMetrics,
                    rules::HighlightCount::none(),
                    m_plan.spoken || m_plan.schoolGroups ? rules::LineRule{} : m_lines};
    options.arrows = m_plan.arrows && !m_plan.schoolGroups;
    options.scoring = m_plan.scoring;
    return new DigitResultView(env, m_setup.problem.digits, m_answers, options);
}

results::PegRecall DigitDiscipline::pegRecall() const
{
    results::PegRecall recall;
    for (const int digit : m_setup.problem.digits)
        recall.items.append(QString::number(digit));
    recall.outcomes = itemOutcomes();
    // Pegs are read along the rows the digits were memorised in.
    const int rowLength
        = m_plan.memoShape.rowLength > 0 ? m_plan.memoShape.rowLength : int(recall.items.size());
    for (qsizetype start = 0; start < recall.items.size(); start += rowLength)
        recall.rows.append(rowLength);
    return recall;
}

double DigitDiscipline::boardPoint() const
{
    return rules::boardPoint(m_plan.scoring, m_score, rules::timerOn(m_setup.settings));
}

} // namespace lumivo::run
