#pragma once

#include "pro_page.h"

namespace lumivo::accounts {

class Form;

// /teacher/login: a teacher's e-mail and password; reached from the add-student page.
class TeacherLoginPage : public ProPage
{
    Q_OBJECT
public:
    TeacherLoginPage(shell::AppContext &context, QWidget *parent);

    bool isBusy() const;
    void submit();

private:
    void answer(const ApiResult &result);

    Form *m_form;
    ui::LabeledInput *m_email;
    ui::LabeledInput *m_password;
    ui::BigButton *m_continue;
};

} // namespace lumivo::accounts
