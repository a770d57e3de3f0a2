#include "forgot_pages.h"

#include "register_confirm_page.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/centred_row.h"
#include "ui/labeled_input.h"
#include "ui/page_frame.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 16;

// The footer's "Continue", centred.
ui::BigButton *makeFooterButton(ui::PageFrame *frame, const QString &title)
{
    auto *button = new ui::BigButton(title);
    button->setObjectName(QStringLiteral("submit"));
    frame->setFooter(ui::centredRow(button));
    return button;
}
} // namespace

ForgotPage::ForgotPage(shell::AppContext &context, QWidget *parent)
    : ProPage(context, parent), m_form(new Form(this))
{
    makeHeader(QStringLiteral("auth.forgotPassword"), QStringLiteral("/graduated/login"));
    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_form->addField(m_email, rules::email());
    column->addWidget(m_email);
    setCentredContent(panel);
    m_continue = makeFooterButton(m_frame, t(QStringLiteral("continue")));
    connect(m_continue, &ui::BigButton::clicked, this, &ForgotPage::submit);
}

void ForgotPage::submit()
{
    if (m_continue->isBusy() || !m_form->trySubmit() || !m_context.api)
        return;
    m_continue->setBusy(true);
    const QString email = m_email->text().trimmed();
    m_context.api->run(Operation::RecoverPassword,
                       {{QStringLiteral("username"), email}},
                       this,
                       [this, email](const ApiResult &result) {
                           m_continue->setBusy(false);
                           if (!result.ok()) {
                               reportFailure(*result.error);
                               return;
                           }
                           m_context.router.navigate(QStringLiteral("/graduated/forgot/confirm"),
                                                     QJsonObject{{QStringLiteral("email"), email}});
                       });
}

ForgotConfirmPage::ForgotConfirmPage(shell::AppContext &context,
                                     const QJsonObject &routeState,
                                     QWidget *parent)
    : ProPage(context, parent)
    , m_email(routeState.value(QStringLiteral("email")).toString())
    , m_form(new Form(this))
{
    makeHeader(QStringLiteral("auth.forgotPassword"), QStringLiteral("/graduated/login"));
    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    column->setSpacing(kGap);
    QLabel *sent = makeRichLine(sentCodeText(context.translator, m_email));
    sent->setObjectName(QStringLiteral("sentText"));
    fitRichLine(sent, kPanelWidth - 2 * ui::Theme::kPanelPadding);
    column->addWidget(sent);
    m_code = makeInput(QStringLiteral("forgotConfirm.verificationCode"), QStringLiteral("code"));
    m_password
        = makeInput(QStringLiteral("forgotConfirm.newPassword"), QStringLiteral("password"), true);
    m_repeat = makeInput(
        QStringLiteral("forgotConfirm.newPasswordConfirm"), QStringLiteral("repeatPassword"), true);
    m_form->addField(m_code, rules::required());
    m_form->addField(m_password, rules::password());
    m_form->addField(m_repeat, rules::matches([edit = m_password] { return edit->text(); }));
    for (ui::LabeledInput *input : {m_code, m_password, m_repeat})
        column->addWidget(input);
    setCentredContent(panel);
    m_continue = makeFooterButton(m_frame, t(QStringLiteral("continue")));
    connect(m_continue, &ui::BigButton::clicked, this, &ForgotConfirmPage::submit);
}

void ForgotConfirmPage::submit()
{
    if (m_continue->isBusy() || !m_form->trySubmit() || !m_context.api)
        return;
    m_continue->setBusy(true);
    const QJsonObject variables{
        {QStringLiteral("username"), m_email},
        {QStringLiteral("activationCode"), m_code->text().trimmed()},
        {QStringLiteral("password"), m_password->text()},
    };
    m_context.api->run(
        Operation::ChangeUserPassword, variables, this, [this](const ApiResult &result) {
            m_continue->setBusy(false);
            if (!result.ok()) {
                reportFailure(*result.error);
                return;
            }
            showMessage(true,
                        t(QStringLiteral("forgotConfirm.successChangePassword")),
                        QStringLiteral("/graduated/login"));
        });
}

} // namespace lumivo::accounts
