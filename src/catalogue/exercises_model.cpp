#include "exercises_model.h"

#include "exercise_catalog.h"

#include "state/views.h"

namespace lumivo::catalogue {

ExercisesPageModel buildExercisesPage(const state::AppState &state, const QString &today,
                                      const Translate &translate)
{
    const state::GeneralView general(state);
    const state::UserView user(state);
    const state::Mode mode = general.mode();
    const bool student = mode == state::Mode::Student;
    const bool graduated = mode == state::Mode::Graduated;
    const bool school = user.isSchool();

    ExercisesPageModel page;
    page.showBackButton = student;
    page.schoolPrincipal = school;
    page.avatar = state::avatarOf(user.record());
    page.fullName = user.fullName();

    const QJsonObject asAthlete{{"levelType", "player"},
                                {"levelName", translate(QStringLiteral("exercise.player"))}};
    for (const MainExercise &exercise : ExerciseCatalog::mainExercises()) {
        ExerciseTileModel tile;
        tile.id = exercise.key;
        tile.picture = school ? exercise.schoolPicture : exercise.picture;
        tile.name = translate(exercise.nameKey());
        if (student && !school)
            tile.minutesToday = state::todayMinutes(state, user.id(), today, exercise.key);
        const QString settings = QStringLiteral("main/%1/settings").arg(exercise.key);
        if (graduated) {
            tile.target = settings;
            tile.routeState = asAthlete;
        } else if (school) {
            tile.target = settings;
            tile.routeState = {{"levelType", "school"},
                               {"levelName", translate(QStringLiteral("school"))}};
        } else if (exercise.hasLevels()) {
            tile.target = QStringLiteral("main/%1").arg(exercise.key);
        } else {
            tile.target = settings;
            tile.routeState = asAthlete;
        }
        page.tiles.append(tile);
    }

    if (!graduated) {
        const QString language = general.language();
        ExerciseTileModel peg;
        peg.id = QStringLiteral("nailWords");
        const bool schoolStudent = student && school;
        peg.picture = schoolStudent ? QStringLiteral("/images/schoolNailWords.png")
                                    : QStringLiteral("/images/nailWords.png");
        peg.name = schoolStudent && language == QLatin1String("mn-mn")
                       ? QStringLiteral("Адилтгах 100")
                       : translate(QStringLiteral("exercise.nailWords"));
        peg.target = schoolStudent && language == QLatin1String("en-us")
                         ? QStringLiteral("nail/nailNumbers/parts")
                         : QStringLiteral("nail");
        page.tiles.append(peg);
    }
    if (mode == state::Mode::Teacher) {
        page.tiles.append({QStringLiteral("printDoc"),
                           QStringLiteral("/images/general/exercises/randomImages.png"),
                           translate(QStringLiteral("exercise.printDoc")),
                           std::nullopt,
                           QStringLiteral("exam"),
                           {}});
    }
    return page;
}

} // namespace lumivo::catalogue
