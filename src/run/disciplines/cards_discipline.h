#pragma once

#include "discipline.h"

#include "run/views/card_views.h"

namespace lumivo::run {

// Speed cards and random cards: decks of up to 52 memorised in a row and rebuilt from the
// pick pile; decks scored whole (one wrong card costs half the deck).
class CardsDiscipline final : public Discipline
{
public:
    explicit CardsDiscipline(const RunSetup &setup);

    QStringList clips() const override;
    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }
    results::PegRecall pegRecall() const override;

private:
    bool rightToLeft() const;

    RunSetup m_setup;
    QList<generation::PlayingCard> m_cards;
    QStringList m_keys;
    rules::HighlightCount m_highlight;
    QStringList m_answers;
    rules::Score m_score;
};

} // namespace lumivo::run
