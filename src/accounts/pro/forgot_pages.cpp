#include "forgot_pages.h"

#include "pro_parts.h"

#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 16;
} // namespace

ForgotPage::ForgotPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.forgotPassword"), app::routes::proLogin);
    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_form->addField(m_email, rules::email());
    panel->column()->addWidget(m_email);
    setCentredContent(panel);
    ui::BigButton *next = makeFooterButton(QStringLiteral("continue"), QStringLiteral("submit"));
    m_submission->showBusyOn(next);
    connect(next, &ui::BigButton::clicked, this, &ForgotPage::submit);
}

void ForgotPage::submit()
{
    if (m_submission->isBusy() || !m_form->trySubmit())
        return;
    const QString email = m_email->text().trimmed();
    m_submission->run(net::Operation::RecoverPassword,
                      {{QStringLiteral("username"), email}},
                      [this, email](const QJsonObject &) {
                          m_context.router.navigate(app::routes::proForgotConfirm.path(),
                                                    QJsonObject{{QStringLiteral("email"), email}});
                      });
}

ForgotConfirmPage::ForgotConfirmPage(app::AppContext &context,
                                     const QJsonObject &routeState,
                                     QWidget *parent)
    : app::Page(context, parent)
    , m_email(routeState.value(QStringLiteral("email")).toString())
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.forgotPassword"), app::routes::proLogin);
    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    QVBoxLayout *column = panel->column(kGap);
    QLabel *sent = makeRichLine(sentCodeText(context.translator, m_email));
    sent->setObjectName(QStringLiteral("sentText"));
    fitRichLine(sent, kPanelWidth - 2 * ui::Theme::kPanelPadding);
    // Shown only once it has its place: a label shown on its own opens as a window of its
    // own and takes the focus from the page.
    column->addWidget(sent);
    sent->setVisible(!m_email.isEmpty());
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
    ui::BigButton *next = makeFooterButton(QStringLiteral("continue"), QStringLiteral("submit"));
    m_submission->showBusyOn(next);
    connect(next, &ui::BigButton::clicked, this, &ForgotConfirmPage::submit);
}

void ForgotConfirmPage::pageShown()
{
    if (m_email.isEmpty())
        showMessage(state::MessageType::Error,
                    t(QStringLiteral("error.missingEmail")),
                    app::routes::proForgot.path());
}

void ForgotConfirmPage::submit()
{
    if (m_submission->isBusy() || m_email.isEmpty() || !m_form->trySubmit())
        return;
    const QJsonObject variables{
        {QStringLiteral("username"), m_email},
        {QStringLiteral("activationCode"), m_code->text().trimmed()},
        {QStringLiteral("password"), m_password->text()},
    };
    m_submission->run(net::Operation::ChangeUserPassword, variables, [this](const QJsonObject &) {
        showMessage(state::MessageType::Success,
                    t(QStringLiteral("forgotConfirm.successChangePassword")),
                    app::routes::proLogin.path());
    });
}

} // namespace lumivo::accounts
