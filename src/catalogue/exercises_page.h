#pragma once

#include "exercises_model.h"

#include "app/page.h"

namespace lumivo::catalogue {

// "/exercises": the hub with the principal's avatar and a tile per exercise.
class ExercisesPage : public app::Page
{
    Q_OBJECT
public:
    ExercisesPage(app::AppContext &context, QWidget *parent = nullptr);

    const ExercisesPageModel &model() const { return m_model; }

    // Takes the chosen student's latest record as the principal and checks the sign-in with
    // the server.
    void pageShown() override;

private:
    void build();
    QWidget *buildHeaderMiddle();
    void openTile(const ExerciseTileModel &tile);

    ExercisesPageModel m_model;
};

} // namespace lumivo::catalogue
