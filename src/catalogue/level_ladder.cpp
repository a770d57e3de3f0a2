#include "level_ladder.h"

#include "competition_formats.h"

#include "state/views.h"

namespace lumivo::catalogue {

int ladderLastPassed(const state::AppState &state, const MainExercise &exercise)
{
    if (state::GeneralView(state).mode() != state::Mode::Student)
        return int(exercise.levels.size());
    return state::lastPassedLevel(state, state::UserView(state).id(), exercise.key);
}

QList<Rung> ladderRungs(const state::AppState &state,
                        const MainExercise &exercise,
                        const TranslateWith &translate)
{
    const int lastPassed = ladderLastPassed(state, exercise);
    const int levelCount = int(exercise.levels.size());
    const bool english = state::GeneralView(state).language() == QLatin1String("en-us");
    QList<Rung> rungs;
    if (state::GeneralView(state).mode() != state::Mode::Graduated) {
        for (int s = 0; s < levelCount; ++s) {
            Rung rung;
            rung.levelIndex = s;
            rung.title = translate(QStringLiteral("exercise.level"),
                                   {{QStringLiteral("level"), QString::number(s + 1)}});
            rung.picture = ExerciseCatalog::levelPicture(s);
            rung.active = s <= lastPassed + 1;
            QJsonObject level = exercise.levels.at(s);
            // Names and faces are asked for in English when the interface is English.
            if (english && level.contains(QStringLiteral("language")))
                level.insert(QStringLiteral("language"), QStringLiteral("en"));
            rung.routeState = {{QStringLiteral("levelType"), QStringLiteral("student")},
                               {QStringLiteral("levelName"), rung.title},
                               {QStringLiteral("levelIndex"), s},
                               {QStringLiteral("levelSettings"), level}};
            rungs.append(rung);
        }
    }
    Rung athlete;
    athlete.title = translate(QStringLiteral("exercise.player"), {});
    athlete.picture = ExerciseCatalog::levelPicture(ExerciseCatalog::kLevelCount);
    athlete.active = lastPassed >= levelCount - 1;
    athlete.routeState = {{QStringLiteral("levelType"), QStringLiteral("player")},
                          {QStringLiteral("levelName"), athlete.title}};
    athlete.kind = Rung::Kind::Athlete;
    rungs.append(athlete);
    // The real events at their real lengths open with the free practice: both are for a
    // user past the levels.
    if (!CompetitionFormats::ofExercise(exercise.key).isEmpty()) {
        Rung competition;
        competition.kind = Rung::Kind::Competition;
        competition.title = translate(QStringLiteral("exercise.competition"), {});
        competition.picture = exercise.picture;
        competition.active = athlete.active;
        rungs.append(competition);
    }
    return rungs;
}

} // namespace lumivo::catalogue
