#pragma once

#include "pro_logic.h"

#include "app/page.h"
#include "app/submission.h"

class QLabel;
class QTimer;

namespace lumivo::ui {
class BigButton;
class LabeledInput;
} // namespace lumivo::ui

namespace lumivo::accounts {

class Form;

// /graduated/register/confirm: the code from the activation e-mail, and its resend.
class RegisterConfirmPage : public app::Page
{
    Q_OBJECT
public:
    RegisterConfirmPage(app::AppContext &context, const QJsonObject &routeState, QWidget *parent);

    // Opened without an address, it says so and leads back to the registration.
    void pageShown() override;

    const ResendCountdown &countdown() const { return m_countdown; }
    QTimer *timer() const { return m_timer; }
    QLabel *resendLine() const { return m_resendLine; }
    // One second of the countdown (the page's timer calls it).
    void tick();
    void resend();
    void confirm();

private:
    void updateResendLine();

    QString m_email;
    Form *m_form;
    app::Submission *m_confirming;
    app::Submission *m_resending;
    ui::LabeledInput *m_code;
    QLabel *m_resendLine;
    QTimer *m_timer;
    ResendCountdown m_countdown;
};

} // namespace lumivo::accounts
