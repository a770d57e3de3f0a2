#pragma once

#include "generation/picture_cache.h"
#include "generation/problem.h"
#include "results/peg_analysis.h"
#include "run/rules/run_settings.h"
#include "run/rules/scoring.h"
#include "run/views/phase_view.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>

namespace lumivo::run {

// What a run is of: the exercise, the settings it runs with, the kind of run and the problem.
struct RunSetup
{
    QString exerciseKey;
    QJsonObject settings;
    rules::LevelType levelType = rules::LevelType::Player;
    generation::Problem problem;
    // The problem's pictures, decoded while it was generated, by address (null when it has
    // none, or when the run was opened without them).
    generation::SharedPictures pictures;

    bool school() const { return levelType == rules::LevelType::School; }
};

// One discipline's part in a run: its views for memorisation, recall and the result, and the
// score of the answers. The run page owns the phases, the frames, the clocks and what is
// recorded; a discipline adds its layout, keys and scoring.
class Discipline
{
public:
    virtual ~Discipline() = default;

    // The clips the run will play, loaded when the run opens.
    virtual QStringList clips() const { return {}; }
    virtual PhaseView *memorisation(const RunEnv &env) = 0;
    virtual PhaseView *recall(const RunEnv &env) = 0;
    // Reads the answers of the recall view before it goes.
    virtual void takeAnswers(PhaseView *recall) = 0;
    virtual PhaseView *result(const RunEnv &env) = 0;
    // The counts of the answers taken (all 0 before).
    virtual rules::Score score() const = 0;
    // The point the result board shows.
    virtual double boardPoint() const { return score().point; }
    // Each recalled item's outcome, in recall order, one letter an item (R right, W wrong,
    // - blank) for the history: the check of the answers taken (empty before).
    QString itemOutcomes() const;
    // The memorised items with their outcomes and rows (or decks), for counting the run
    // against the student's pegs; empty where the discipline has no pegs.
    virtual results::PegRecall pegRecall() const { return {}; }

protected:
    // The check of the answers, one cell a recalled item, kept by takeAnswers() for the
    // outcomes (and the result view, where it shows the same check).
    QList<rules::CellState> m_checked;
};

// The discipline of an exercise; null for one whose run is not built yet.
std::unique_ptr<Discipline> makeDiscipline(const RunSetup &setup);

} // namespace lumivo::run
