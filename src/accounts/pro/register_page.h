#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class LabeledInput;
}

namespace lumivo::accounts {

class Form;

// /graduated/register: a new "pro" account, confirmed by a code sent by e-mail.
class RegisterPage : public app::Page
{
    Q_OBJECT
public:
    RegisterPage(app::AppContext &context, QWidget *parent);

    bool isBusy() const { return m_submission->isBusy(); }
    void submit();

private:
    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_name;
    ui::LabeledInput *m_password;
    ui::LabeledInput *m_repeat;
};

} // namespace lumivo::accounts
