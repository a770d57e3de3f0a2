#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace lumivo::app {
class Router;
}

namespace lumivo::shell {

// Pages the program is not restarted from under the user: a run or a peg drill in progress
// (their paths end in "/exercise") and the exam page, which may be making a worksheet.
bool restartWaitsOn(const QString &path);

// Restarts into an installed update as soon as the user is on a page that does not hold work
// in progress: at once if they are, else when they next leave such a page.
class UpdateRestart : public QObject
{
    Q_OBJECT
public:
    UpdateRestart(app::Router &router,
                  const QString &program,
                  std::function<void(const QString &)> restart,
                  QObject *parent = nullptr);

private:
    void tryNow();

    app::Router &m_router;
    QString m_program;
    std::function<void(const QString &)> m_restart;
    bool m_done = false;
};

} // namespace lumivo::shell
