#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class LabeledInput;
}

namespace lumivo::accounts {

class Form;

// /students/forgot: asks the server to send the student code to an e-mail address.
class StudentForgotPage : public app::Page
{
    Q_OBJECT
public:
    StudentForgotPage(app::AppContext &context, QWidget *parent = nullptr);

    ui::LabeledInput *emailInput() const { return m_email; }
    bool isBusy() const { return m_submission->isBusy(); }
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_email;
};

} // namespace lumivo::accounts
