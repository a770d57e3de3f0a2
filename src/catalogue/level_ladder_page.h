#pragma once

#include "app/page.h"

namespace lumivo::catalogue {

struct MainExercise;

// /exercises/main/<key>: the level ladder of an exercise. Open rungs lead to the settings
// page with the level's settings; the "Athlete" rung to the free practice.
class LevelLadderPage : public app::Page
{
    Q_OBJECT
public:
    LevelLadderPage(app::AppContext &context,
                    const MainExercise &exercise,
                    QWidget *parent = nullptr);
};

} // namespace lumivo::catalogue
