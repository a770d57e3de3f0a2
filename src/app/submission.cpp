#include "submission.h"

#include "ui/big_button.h"

#include <QWidget>

namespace lumivo::app {

Submission::Submission(AppContext &context, QWidget *page)
    : QObject(page), m_context(context), m_page(page)
{}

void Submission::showBusyOn(ui::BigButton *button)
{
    m_button = button;
}

void Submission::showBusyOn(QWidget *cover)
{
    m_cover = cover;
    cover->setVisible(m_busy);
}

void Submission::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setBusy(busy);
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
