#pragma once

#include "pro_page.h"

namespace lumivo::ui {
class LoadingOverlay;
class MessageDialog;
} // namespace lumivo::ui

namespace lumivo::accounts {

class Form;

// /graduated/login: e-mail and password of a "pro" account.
class SignInPage : public ProPage
{
    Q_OBJECT
public:
    SignInPage(shell::AppContext &context, QWidget *parent);

    bool isBusy() const { return m_busy; }
    // The page's own message for an account not yet confirmed (null until needed).
    ui::MessageDialog *notActivatedDialog() const { return m_notActivated; }
    void submit();

private:
    void setBusy(bool busy);
    void answer(const ApiResult &result);
    void showNotActivated();

    Form *m_form;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_password;
    ui::LoadingOverlay *m_overlay;
    ui::MessageDialog *m_notActivated = nullptr;
    bool m_busy = false;
};

} // namespace lumivo::accounts
