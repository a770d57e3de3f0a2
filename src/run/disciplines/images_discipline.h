#pragma once

#include "discipline.h"

#include "run/views/picture_views.h"

namespace lumivo::run {

// Random images and abstract images: rows of pictures memorised in order and recalled by
// their places in another order; rows of 5 scored whole outside school runs (a faulty row
// costs a point), one point a right place in school runs.
class ImagesDiscipline final : public Discipline
{
public:
    explicit ImagesDiscipline(const RunSetup &setup);

    QStringList clips() const override;
    PhaseView *memorisation(const RunEnv &env) override;
    PhaseView *recall(const RunEnv &env) override;
    void takeAnswers(PhaseView *recall) override;
    PhaseView *result(const RunEnv &env) override;
    rules::Score score() const override { return m_score; }

private:
    PictureLook look(bool withCells) const;
    QStringList memorisedAddresses() const;
    QStringList recallAddresses() const;
    QList<int> places() const;

    RunSetup m_setup;
    int m_rowLength;
    int m_groupSize;
    rules::DigitAnswers m_answers;
    rules::Score m_score;
};

} // namespace lumivo::run
