#pragma once

#include "app/page.h"

#include <QJsonObject>

namespace lumivo::accounts {

// /graduated/auth: completes a browser sign-in from the fields of the link (route state).
// It shows a spinner and, once shown, signs the account in with the refresh token alone;
// the first request answered INVALID_TOKEN then brings an access token.
class AuthLandingPage : public app::Page
{
    Q_OBJECT
public:
    AuthLandingPage(app::AppContext &context, const QJsonObject &fields, QWidget *parent);

    void pageShown() override;

private:
    QJsonObject m_fields;
};

} // namespace lumivo::accounts
