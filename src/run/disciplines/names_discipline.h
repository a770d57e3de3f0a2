#pragma once

#include "discipline.h"

#include "run/rules/names_rules.h"

namespace lumivo::run {

// Names and faces: pages of 9 faces with their names while memorising; recall of the first
// names, or of first and last names, under the faces in the recall order; one point a
// correct name, half a point off for each repeated answer.
class NamesDiscipline final : public Discipline
{
public:
    explicit NamesDiscipline(const RunSetup &setup);

    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }

private:
    QStringList recallPictures() const;

    RunSetup m_setup;
    rules::NameLanguage m_language;
    rules::NameRecall m_recall;
    QStringList m_expected;
    QStringList m_answers;
    rules::Score m_score;
};

} // namespace lumivo::run
