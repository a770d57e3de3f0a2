#pragma once

#include "discipline.h"

#include "run/views/list_views.h"

namespace lumivo::run {

// Random words: columns of 20 in pages of 100; rows of 20 scored like digit rows outside
// school runs, one point a word in them (recall in pages of 50, columns of 10, with arrows).
class WordsDiscipline final : public Discipline
{
public:
    explicit WordsDiscipline(const RunSetup &setup);

    QStringList clips() const override;
    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }

private:
    RunSetup m_setup;
    rules::HighlightCount m_highlight;
    QStringList m_answers;
    rules::Score m_score;
};

// Fictional dates: rows of date and event in pages of 30; recalled against the same events in
// another order; +1 a right date, −0.5 a wrong one, the point shown only with the timer on.
class DatesDiscipline final : public Discipline
{
public:
    explicit DatesDiscipline(const RunSetup &setup);

    QStringList clips() const override;
    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }
    double boardPoint() const override;

private:
    // The recall order: the events and their dates.
    QStringList answerEvents() const;
    QStringList answerDates() const;

    RunSetup m_setup;
    rules::HighlightCount m_highlight;
    QStringList m_answers;
    rules::Score m_score;
};

} // namespace lumivo::run
