#include "cards_discipline.h"

#include "run/frames/scoring_panel.h"

#include "run/rules/spoken.h"

namespace lumivo::run {

CardsDiscipline::CardsDiscipline(const RunSetup &setup)
    : m_setup(setup)
    , m_highlight(rules::HighlightCount::fromSetting(
          setup.settings.value(QStringLiteral("highlightCount"))))
{
    for (const QList<generation::PlayingCard> &deck : setup.problem.decks) {
        for (const generation::PlayingCard &card : deck) {
            m_cards.append(card);
            m_keys.append(card.key);
        }
    }
    m_score.total = int(m_cards.size());
}

bool CardsDiscipline::rightToLeft() const
{
    return m_setup.settings.value(QStringLiteral("direction")).toString()
           == QLatin1String("rightToLeft");
}

QStringList CardsDiscipline::clips() const
{
    return m_highlight.isOn() ? QStringList{rules::kTickClip} : QStringList{};
}

PhaseView *CardsDiscipline::memorisation(const RunEnv &env)
{
    return new CardMemoView(
        env,
        m_cards,
        m_highlight,
        rightToLeft(),
        rules::readNumber(m_setup.settings.value(QStringLiteral("metronome"))).value_or(0));
}

PhaseView *CardsDiscipline::recall(const RunEnv &env)
{
    Q_UNUSED(env);
    return new CardRecallView(
        int(m_cards.size()),
        rightToLeft(),
        rules::fillOrderOf(m_setup.settings.value(QStringLiteral("answerDirection")).toString()));
}

void CardsDiscipline::takeAnswers(PhaseView *recall)
{
    if (const auto *view = qobject_cast<CardRecallView *>(recall))
        m_answers = view->answers();
    m_checked = rules::checkCards(m_answers, m_keys);
    m_score = rules::scoreCards(m_answers, m_keys, int(m_cards.size()));
}

PhaseView *CardsDiscipline::result(const RunEnv &env)
{
    auto *view = new CardResultView(m_answers, m_keys, rightToLeft());
    view->setScoring(new ScoringPanel(env.translator, rules::explainCards(m_answers, m_keys)));
    return view;
}

results::PegRecall CardsDiscipline::pegRecall() const
{
    results::PegRecall recall;
    recall.items = m_keys;
    recall.outcomes = itemOutcomes();
    for (const QList<generation::PlayingCard> &deck : m_setup.problem.decks)
        recall.rows.append(int(deck.size()));
    return recall;
}

} // namespace lumivo::run
