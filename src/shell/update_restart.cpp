#include "update_restart.h"

#include "app/router.h"
#include "app/routes.h"

namespace lumivo::shell {

bool restartWaitsOn(const QString &path)
{
    return path.endsWith(QLatin1String("/exercise")) || path == app::routes::exercisesExam.path()
           || path == app::routes::teacherExam.path();
}

UpdateRestart::UpdateRestart(app::Router &router,
                             const QString &program,
                             std::function<void(const QString &)> restart,
                             QObject *parent)
    : QObject(parent), m_router(router), m_program(program), m_restart(std::move(restart))
{
    connect(&m_router, &app::Router::locationChanged, this, &UpdateRestart::tryNow);
    tryNow();
}

void UpdateRestart::tryNow()
{
    if (m_done || restartWaitsOn(m_router.path()))
        return;
    m_done = true;
    m_restart(m_program);
}

} // namespace lumivo::shell
