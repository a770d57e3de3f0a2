#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class LabeledInput;
class MessageDialog;
} // namespace lumivo::ui

namespace lumivo::accounts {

class Form;

// /graduated/login: e-mail and password of a "pro" account.
class SignInPage : public app::Page
{
    Q_OBJECT
public:
    SignInPage(app::AppContext &context, QWidget *parent);

    bool isBusy() const { return m_submission->isBusy(); }
    // The page's own message for an account not yet confirmed (null until needed).
    ui::MessageDialog *notActivatedDialog() const { return m_notActivated; }
    void submit();

private:
    void signIn(const QJsonObject &data);
    void showNotActivated();

    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_password;
    ui::MessageDialog *m_notActivated = nullptr;
};

} // namespace lumivo::accounts
