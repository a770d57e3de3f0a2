#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class LabeledInput;
}

namespace lumivo::accounts {

class Form;

// /graduated/forgot: asks for a recovery code sent to the account's address.
class ForgotPage : public app::Page
{
    Q_OBJECT
public:
    ForgotPage(app::AppContext &context, QWidget *parent);
    void submit();

private:
    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_email;
};

// /graduated/forgot/confirm: the recovery code and a new password.
class ForgotConfirmPage : public app::Page
{
    Q_OBJECT
public:
    ForgotConfirmPage(app::AppContext &context, const QJsonObject &routeState, QWidget *parent);
    // Opened without an address, it says so and leads back to the recovery.
    void pageShown() override;
    void submit();

private:
    QString m_email;
    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_code;
    ui::LabeledInput *m_password;
    ui::LabeledInput *m_repeat;
};

} // namespace lumivo::accounts
