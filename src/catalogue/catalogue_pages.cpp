#include "catalogue_pages.h"

#include "exercise_catalog.h"
#include "exercises_page.h"
#include "formats_page.h"
#include "level_ladder_page.h"

namespace lumivo::catalogue {

void registerPages(app::PageRegistry &pages)
{
    pages.add<ExercisesPage>(app::routes::exercises);
    pages.add(app::routes::mainExercise,
              [](const app::PageRequest &request, QWidget *parent) -> app::Page * {
                  const MainExercise *exercise = ExerciseCatalog::mainExercise(
                      request.match.params.value(QStringLiteral("mainExerciseKey")));
                  // A key from an odd link leads nowhere.
                  return exercise ? new LevelLadderPage(request.context, *exercise, parent)
                                  : nullptr;
              });
    pages.add(app::routes::mainExerciseFormats,
              [](const app::PageRequest &request, QWidget *parent) -> app::Page * {
                  const MainExercise *exercise = ExerciseCatalog::mainExercise(
                      request.match.params.value(QStringLiteral("mainExerciseKey")));
                  return exercise ? new FormatsPage(request.context, *exercise, parent) : nullptr;
              });
}

} // namespace lumivo::catalogue
