#pragma once

#include "pro_page.h"

namespace lumivo::ui {
class LoadingOverlay;
}

namespace lumivo::accounts {

class Form;

// /graduated/register: a new "pro" account, confirmed by a code sent by e-mail.
class RegisterPage : public ProPage
{
    Q_OBJECT
public:
    RegisterPage(shell::AppContext &context, QWidget *parent);

    bool isBusy() const { return m_busy; }
    void submit();

private:
    void setBusy(bool busy);

    Form *m_form;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_name;
    ui::LabeledInput *m_password;
    ui::LabeledInput *m_repeat;
    ui::LoadingOverlay *m_overlay;
    bool m_busy = false;
};

} // namespace lumivo::accounts
