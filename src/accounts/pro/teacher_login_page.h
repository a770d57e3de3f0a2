#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class LabeledInput;
}

namespace lumivo::accounts {

class Form;

// /teacher/login: a teacher's e-mail and password; reached from the add-student page.
class TeacherLoginPage : public app::Page
{
    Q_OBJECT
public:
    TeacherLoginPage(app::AppContext &context, QWidget *parent);

    bool isBusy() const { return m_submission->isBusy(); }
    void submit();

private:
    void signIn(const QJsonObject &data);

    Form *m_form;
    app::Submission *m_submission;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_password;
};

} // namespace lumivo::accounts
