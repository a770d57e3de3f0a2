#pragma once

#include "shell/app_context.h"

#include <QWidget>

namespace lumivo::ui {
class BigButton;
class LabeledInput;
class PageFrame;
} // namespace lumivo::ui

namespace lumivo::accounts {

class Form;

// /students/forgot: asks the server to send the student code to an e-mail address.
class StudentForgotPage : public QWidget
{
    Q_OBJECT
public:
    StudentForgotPage(shell::AppContext &context, QWidget *parent = nullptr);

    ui::LabeledInput *emailInput() const { return m_email; }
    bool isBusy() const { return m_busy; }
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setBusy(bool busy);
    void showMessage(const QString &type, const QString &desc, const QString &navigateTo = {});

    shell::AppContext &m_context;
    ui::PageFrame *m_frame;
    ui::LabeledInput *m_email;
    ui::BigButton *m_continue;
    Form *m_form;
    bool m_busy = false;
};

} // namespace lumivo::accounts
