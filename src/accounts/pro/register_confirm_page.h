#pragma once

#include "pro_logic.h"
#include "pro_page.h"

class QLabel;
class QTimer;

namespace lumivo::accounts {

class Form;

// A rich-text line of the account pages (body1, wrapped, not selectable); its links are
// reported by linkActivated.
QLabel *makeRichLine(const QString &richText);
// Gives a rich-text line a fixed width and the height its wrapped text needs at that width
// (a wrapped label in a fixed-width panel is otherwise cut to its one-line height).
void fitRichLine(QLabel *label, int width);
// forgotConfirm.text with the address in the link colour.
QString sentCodeText(const ui::Translator &translator, const QString &email);

// /graduated/register/confirm: the code from the activation e-mail, and its resend.
class RegisterConfirmPage : public ProPage
{
    Q_OBJECT
public:
    RegisterConfirmPage(shell::AppContext &context, const QJsonObject &routeState, QWidget *parent);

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
    ui::LabeledInput *m_code;
    ui::BigButton *m_confirm;
    QLabel *m_resendLine;
    QTimer *m_timer;
    ResendCountdown m_countdown;
    bool m_resending = false;
};

} // namespace lumivo::accounts
