#pragma once

#include "app/page.h"

namespace lumivo::catalogue {

struct MainExercise;

// /exercises/main/<key>/formats: the exercise's competition events, one column per standard.
// A format opens the settings page in the competition context with its values fixed.
class FormatsPage : public app::Page
{
    Q_OBJECT
public:
    FormatsPage(app::AppContext &context, const MainExercise &exercise, QWidget *parent = nullptr);
};

} // namespace lumivo::catalogue
