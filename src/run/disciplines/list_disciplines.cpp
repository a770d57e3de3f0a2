#include "list_disciplines.h"

#include "run/frames/scoring_panel.h"
#include "run/rules/spoken.h"
#include "run/rules/text_answers.h"
#include "run/views/school_words_view.h"

namespace lumivo::run {

namespace {

// The school word cells turn this yellow while they have the focus.
const QColor kSchoolFocus(0xff, 0xd9, 0x66);

int groupSizeOf(const rules::HighlightCount &highlight)
{
    return highlight.kind == rules::HighlightCount::Kind::Fixed ? highlight.size : 0;
}

double metronomeOf(const RunSetup &setup)
{
    return rules::readNumber(setup.settings.value(QStringLiteral("metronome"))).value_or(0);
}

QStringList tickIfBeating(const rules::HighlightCount &highlight)
{
    return groupSizeOf(highlight) > 0 ? QStringList{rules::kTickClip} : QStringList{};
}

ListLook wordLook(const rules::ListLayout &layout)
{
    return {layout, {}, layout.perColumn};
}

} // namespace

// Random words

WordsDiscipline::WordsDiscipline(const RunSetup &setup)
    : m_setup(setup)
    , m_highlight(rules::HighlightCount::fromSetting(
          setup.settings.value(QStringLiteral("highlightCount"))))
{
    m_score.total = int(setup.problem.words.size());
}

QStringList WordsDiscipline::clips() const
{
    return tickIfBeating(m_highlight);
}

PhaseView *WordsDiscipline::memorisation(const RunEnv &env)
{
    if (m_setup.school())
        return new SchoolWordsView(
            env, m_setup.problem.words, groupSizeOf(m_highlight), metronomeOf(m_setup));
    return new ListMemoView(env,
                            m_setup.problem.words,
                            wordLook(rules::kWordList),
                            groupSizeOf(m_highlight),
                            metronomeOf(m_setup));
}

PhaseView *WordsDiscipline::recall(const RunEnv &env)
{
    ListRecallView::Options options;
    if (m_setup.school()) {
        options.look = wordLook(rules::kSchoolWordRecall);
        options.arrows = true;
        options.selectedGround = kSchoolFocus;
    } else {
        options.look = wordLook(rules::kWordList);
        options.highlight = m_highlight;
    }
    return new ListRecallView(env, int(m_setup.problem.words.size()), options);
}

void WordsDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<ListRecallView *>(recall))
        m_answers = view->answers();
    m_checked = rules::checkTexts(m_answers, m_setup.problem.words);
    m_score = m_setup.school() ? rules::scoreWordsEach(m_answers, m_setup.problem.words)
                               : rules::scoreWords(m_answers, m_setup.problem.words);
}

PhaseView *WordsDiscipline::result(const RunEnv &env)
{
    const rules::ListLayout layout = m_setup.school() ? rules::kSchoolWordRecall : rules::kWordList;
    auto *view = new ListResultView(
        m_setup.problem.words, m_answers, m_checked, wordLook(layout), m_setup.school());
    if (!m_setup.school())
        view->setScoring(new ScoringPanel(env.translator, rules::explainWords(m_answers, m_setup.problem.words)));
    return view;
}

// Fictional dates

DatesDiscipline::DatesDiscipline(const RunSetup &setup)
    : m_setup(setup)
    , m_highlight(rules::HighlightCount::fromSetting(
          setup.settings.value(QStringLiteral("highlightCount"))))
{
    m_score.total = int(setup.problem.events.size());
}

QStringList DatesDiscipline::clips() const
{
    return tickIfBeating(m_highlight);
}

QStringList DatesDiscipline::answerEvents() const
{
    QStringList events;
    for (qsizetype i = 0; i < m_setup.problem.events.answerOrder.size(); ++i)
        events.append(m_setup.problem.events.answerAt(i).event);
    return events;
}

QStringList DatesDiscipline::answerDates() const
{
    QStringList dates;
    for (qsizetype i = 0; i < m_setup.problem.events.answerOrder.size(); ++i)
        dates.append(m_setup.problem.events.answerAt(i).date);
    return dates;
}

PhaseView *DatesDiscipline::memorisation(const RunEnv &env)
{
    QStringList dates;
    QStringList events;
    for (const generation::DatedEvent &row : m_setup.problem.events.showOnProblem) {
        dates.append(row.date);
        events.append(row.event);
    }
    return new ListMemoView(env,
                            dates,
                            {rules::kDateList, events, rules::kDateList.pageSize},
                            groupSizeOf(m_highlight),
                            metronomeOf(m_setup));
}

PhaseView *DatesDiscipline::recall(const RunEnv &env)
{
    ListRecallView::Options options;
    options.look = {rules::kDateList, answerEvents(), rules::kDateList.pageSize};
    options.dates = true;
    return new ListRecallView(env, int(m_setup.problem.events.size()), options);
}

void DatesDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<ListRecallView *>(recall))
        m_answers = view->answers();
    const QStringList dates = answerDates();
    m_checked = rules::checkDates(m_answers, dates);
    m_score = rules::scoreDates(m_answers, dates);
}

PhaseView *DatesDiscipline::result(const RunEnv &env)
{
    const QStringList dates = answerDates();
    auto *view = new ListResultView(dates,
                                    m_answers,
                                    m_checked,
                                    {rules::kDateList, answerEvents(), rules::kDateList.pageSize},
                                    false);
    view->setScoring(new ScoringPanel(env.translator, rules::explainDates(m_answers, dates)));
    return view;
}

double DatesDiscipline::boardPoint() const
{
    return rules::timerOn(m_setup.settings) ? m_score.point : 0;
}

} // namespace lumivo::run
