#include "settings_pages.h"

#include "settings_page.h"

#include "catalogue/exercise_catalog.h"

namespace lumivo::settings {

void registerPages(app::PageRegistry &pages)
{
    pages.add(app::routes::mainExerciseSettings,
              [](const app::PageRequest &request, QWidget *parent) -> app::Page * {
                  const QString key = request.match.params.value(QStringLiteral("mainExerciseKey"));
                  // A key from an odd link leads nowhere.
                  if (!catalogue::ExerciseCatalog::mainExercise(key))
                      return nullptr;
                  return new SettingsPage(request.context, key, request.location.state, parent);
              });
}

} // namespace lumivo::settings
