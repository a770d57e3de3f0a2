#pragma once

#include "app_context.h"

#include "net/api_types.h"
#include "net/operations.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;

namespace lumivo::ui {
class BusyControl;
}

namespace lumivo::app {

// The one way a form sends its request: one at a time (a second submit while one runs does
// nothing), the busy state shown while it runs, and a failure reported to the user unless the
// page takes it. The answer never reaches a page that is gone.
class Submission : public QObject
{
    Q_OBJECT
public:
    Submission(AppContext &context, QWidget *page);

    // Where the busy state shows: a control's own spinner (a button stays where it is), or a
    // cover (a loading overlay) that is visible only while busy. A button is never a cover:
    // it would be hidden whenever nothing runs.
    void showBusyOn(ui::BusyControl *control);
    void coverWhileBusy(QWidget *cover);
    void coverWhileBusy(QAbstractButton *) = delete;

    bool isBusy() const { return m_busy; }

    using Success = std::function<void(const QJsonObject &data)>;
    // Returns true when the page took the failure; otherwise it is reported.
    using Failure = std::function<bool(const net::ApiError &error)>;

    // False when a request is still running and nothing was sent.
    bool run(net::Operation operation,
             const QJsonObject &variables,
             Success onSuccess,
             Failure onFailure = {},
             std::optional<net::FetchPolicy> policy = std::nullopt);

private:
    void setBusy(bool busy);

    AppContext &m_context;
    QWidget *m_page;
    ui::BusyControl *m_control = nullptr;
    QPointer<QObject> m_controlAlive; // the control as an object, to notice it is gone
    QPointer<QWidget> m_cover;
    bool m_busy = false;
};

} // namespace lumivo::app
