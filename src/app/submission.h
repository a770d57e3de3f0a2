#pragma once

#include "app_context.h"

#include "net/api_types.h"
#include "net/operations.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace lumivo::ui {
class BigButton;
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

    // Where the busy state shows: the button's spinner, or a widget (a loading cover) that is
    // visible only while busy.
    void showBusyOn(ui::BigButton *button);
    void showBusyOn(QWidget *cover);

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
    QPointer<ui::BigButton> m_button;
    QPointer<QWidget> m_cover;
    bool m_busy = false;
};

} // namespace lumivo::app
