#pragma once

#include "exercises_model.h"

#include "shell/app_context.h"

#include <QWidget>

namespace lumivo::catalogue {

// "/exercises": the hub with the principal's avatar and a tile per exercise.
class ExercisesPage : public QWidget
{
    Q_OBJECT
public:
    ExercisesPage(shell::AppContext &context, QWidget *parent = nullptr);

    const ExercisesPageModel &model() const { return m_model; }

private:
    QWidget *buildHeaderMiddle();
    void openTile(const ExerciseTileModel &tile);

    shell::AppContext &m_context;
    ExercisesPageModel m_model;
};

// Today's local date as "YYYY-MM-DD".
QString localDateToday();

} // namespace lumivo::catalogue
