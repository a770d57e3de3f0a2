#pragma once

#include "pro_page.h"

namespace lumivo::accounts {

class Form;

// /graduated/forgot: asks for a recovery code sent to the account's address.
class ForgotPage : public ProPage
{
    Q_OBJECT
public:
    ForgotPage(shell::AppContext &context, QWidget *parent);
    void submit();

private:
    Form *m_form;
    ui::LabeledInput *m_email;
    ui::BigButton *m_continue;
};

// /graduated/forgot/confirm: the recovery code and a new password.
class ForgotConfirmPage : public ProPage
{
    Q_OBJECT
public:
    ForgotConfirmPage(shell::AppContext &context, const QJsonObject &routeState, QWidget *parent);
    void submit();

private:
    QString m_email;
    Form *m_form;
    ui::LabeledInput *m_code;
    ui::LabeledInput *m_password;
    ui::LabeledInput *m_repeat;
    ui::BigButton *m_continue;
};

} // namespace lumivo::accounts
