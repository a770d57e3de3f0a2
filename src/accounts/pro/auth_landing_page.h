#pragma once

#include "shell/app_context.h"

#include <QJsonObject>
#include <QWidget>

namespace lumivo::accounts {

class SpinnerTicker;

// /graduated/auth: completes a browser sign-in from the fields of the link (route state).
// It shows a spinner and, right after it is shown, signs the account in with the refresh
// token alone; the first request answered INVALID_TOKEN then brings an access token.
class AuthLandingPage : public QWidget
{
    Q_OBJECT
public:
    AuthLandingPage(shell::AppContext &context, const QJsonObject &fields, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void signIn();

    shell::AppContext &m_context;
    QJsonObject m_fields;
    SpinnerTicker *m_ticker;
};

} // namespace lumivo::accounts
