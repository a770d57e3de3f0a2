#include "submission.h"

#include "ui/busy_control.h"

#include <QWidget>

namespace lumivo::app {

Submission::Submission(AppContext &context, QWidget *page)
    : QObject(page), m_context(context), m_page(page)
{}

void Submission::showBusyOn(ui::BusyControl *control)
{
    m_control = control;
    m_controlAlive = dynamic_cast<QObject *>(control);
    if (control)
        control->setBusy(m_busy);
}

void Submission::coverWhileBusy(QWidget *cover)
{
    m_cover = cover;
    cover->setVisible(m_busy);
}

void Submission::setBusy(bool busy)
{
    m_busy = busy;
    if (m_control && m_controlAlive)
        m_control->setBusy(busy);
    if (m_cover)
        m_cover->setVisible(busy);
}

bool Submission::run(net::Operation operation,
                     const QJsonObject &variables,
                     Success onSuccess,
                     Failure onFailure,
                     std::optional<net::FetchPolicy> policy)
{
    if (m_busy)
        return false;
    setBusy(true);
    m_context.api.run(
        operation,
        variables,
        m_page,
        [this, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
            const net::ApiResult &result) {
            setBusy(false);
            if (result.ok()) {
                onSuccess(result.data);
                return;
            }
            if (!onFailure || !onFailure(*result.error))
                m_context.errors.report(*result.error);
        },
        policy);
    return true;
}

} // namespace lumivo::app
