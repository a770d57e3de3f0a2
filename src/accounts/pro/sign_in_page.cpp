#include "sign_in_page.h"

#include "pro_logic.h"
#include "pro_parts.h"

#include "accounts/forms/form.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/link_label.h"
#include "ui/loading_overlay.h"
#include "ui/message_dialog.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 16;
} // namespace

SignInPage::SignInPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.login"), app::routes::home);

    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    QVBoxLayout *column = panel->column(kGap);
    column->addWidget(makeLogo(), 0, Qt::AlignHCenter);

    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_password = makeInput(QStringLiteral("auth.password"), QStringLiteral("password"), true);
    app::Router &router = context.router;
    m_password->setRightElement(
        makeLink(t(QStringLiteral("auth.forgotPassword")), QStringLiteral("forgotLink"), [&router] {
            router.navigate(app::routes::proForgot);
        }));
    m_form->addField(m_email, rules::email());
    m_form->addField(m_password, rules::present());
    column->addWidget(m_email);
    column->addWidget(m_password);

    auto *login = new ui::BigButton(t(QStringLiteral("auth.login")));
    login->setObjectName(QStringLiteral("submit"));
    login->setColour(ui::Theme::instance().palette.blue400);
    connect(login, &ui::BigButton::clicked, this, &SignInPage::submit);
    column->addWidget(login, 0, Qt::AlignHCenter);

    column->addWidget(makeFooterLine(
        t(QStringLiteral("auth.notRegistered")),
        makeLink(t(QStringLiteral("auth.register")), QStringLiteral("registerLink"), [&router] {
            router.navigate(app::routes::proRegister);
        })));

    setCentredContent(panel);
    m_submission->coverWhileBusy(new ui::LoadingOverlay(this));
    onEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

void SignInPage::submit()
{
    // A busy page ignores Enter and the covered button cannot be clicked.
    if (isBusy() || !m_form->trySubmit())
        return;
    const QJsonObject input{
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
        {QStringLiteral("params"),
         QJsonObject{{QStringLiteral("username"), m_email->text().trimmed()},
                     {QStringLiteral("password"), m_password->text()}}},
    };
    m_submission->run(
        net::Operation::UserLogin,
        {{QStringLiteral("input"), input}},
        [this](const QJsonObject &data) { signIn(data); },
        [this](const net::ApiError &error) {
            if (error.firstCode() != QLatin1String("NOT_ACTIVATED"))
                return false;
            showNotActivated();
            return true;
        });
}

void SignInPage::signIn(const QJsonObject &data)
{
    const QJsonObject login = data.value(QStringLiteral("userLoginV3")).toObject();
    const QJsonObject userData = login.value(QStringLiteral("userData")).toObject();
    SignInOutcome outcome = signInOutcome(login.value(QStringLiteral("status")).toString(),
                                          login.value(QStringLiteral("reason")).toString());
    // "success" without tokens or account signs nobody in: say so rather than go on as a guest.
    if (outcome == SignInOutcome::Success && !isCompleteProSignIn(userData))
        outcome = SignInOutcome::Failed;
    switch (outcome) {
    case SignInOutcome::Success: {
        m_context.tokens.setSession({userData.value(QStringLiteral("accessToken")).toString(),
                                     userData.value(QStringLiteral("refreshToken")).toString()});
        m_context.store.dispatch(state::actions::changeMode(state::Mode::Graduated));
        // The guard of this page then moves on to the exercises page.
        m_context.store.dispatch(state::actions::changeUser(
            proPrincipal(userData.value(QStringLiteral("user")).toObject())));
        break;
    }
    case SignInOutcome::DeviceLimitReached:
        showError(t(QStringLiteral("auth.deviceLimitReached")));
        break;
    case SignInOutcome::Failed:
        // No answer object, or a reason this page does not know.
        showError(t(QStringLiteral("auth.loginError")));
        break;
    }
}

void SignInPage::showNotActivated()
{
    if (!m_notActivated) {
        m_notActivated = new ui::MessageDialog(m_context.translator, this);
        m_notActivated->setObjectName(QStringLiteral("notActivatedDialog"));
        m_notActivated->setMessage(ui::MessageDialog::Error,
                                   t(QStringLiteral("error.notActivated")));
        m_notActivated->setCloseHandler([this] {
            m_notActivated->close();
            m_context.router.navigate(
                app::routes::proRegisterConfirm.path(),
                QJsonObject{{QStringLiteral("email"), m_email->text().trimmed()},
                            {QStringLiteral("isFirst"), false}});
        });
    }
    m_notActivated->open();
}

} // namespace lumivo::accounts
