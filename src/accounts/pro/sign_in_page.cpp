#include "sign_in_page.h"

#include "pro_logic.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "accounts/token_vault.h"
#include "state/views.h"
#include "ui/assets.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/loading_overlay.h"
#include "ui/message_dialog.h"
#include "ui/page_frame.h"
#include "ui/picture_view.h"
#include "ui/raised_panel.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kLogoHeight = 28;
constexpr int kGap = 16;
constexpr int kFooterGap = 4;
} // namespace

QWidget *makeLogo()
{
    const QString path = QStringLiteral("/images/general/logo.png");
    auto *logo = new ui::PictureView(path);
    const QSize size = ui::loadPicture(path).size();
    logo->setFixedSize(
        size.isEmpty() ? kLogoHeight * 5 : kLogoHeight * size.width() / size.height(), kLogoHeight);
    return logo;
}

QWidget *makeFooterLine(const QString &text, QWidget *link)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFooterGap);
    row->addStretch();
    row->addWidget(new ui::StyledLabel(ui::TextStyle::Body1, text));
    row->addWidget(link);
    row->addStretch();
    return line;
}

SignInPage::SignInPage(shell::AppContext &context, QWidget *parent)
    : ProPage(context, parent), m_form(new Form(this))
{
    makeHeader(QStringLiteral("auth.login"), QStringLiteral("/"));

    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    column->setSpacing(kGap);
    column->addWidget(makeLogo(), 0, Qt::AlignHCenter);

    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_password = makeInput(QStringLiteral("auth.password"), QStringLiteral("password"), true);
    shell::Router &router = context.router;
    m_password->setRightElement(
        makeLink(t(QStringLiteral("auth.forgotPassword")), QStringLiteral("forgotLink"), [&router] {
            router.navigate(QStringLiteral("/graduated/forgot"));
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
            router.navigate(QStringLiteral("/graduated/register"));
        })));

    setCentredContent(panel);
    m_overlay = new ui::LoadingOverlay(this);
    m_overlay->hide();
    submitOnEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

void SignInPage::setBusy(bool busy)
{
    m_busy = busy;
    m_overlay->setVisible(busy);
}

void SignInPage::submit()
{
    // A busy page ignores Enter and the covered button cannot be clicked.
    if (m_busy || !m_form->trySubmit() || !m_context.api)
        return;
    setBusy(true);
    const QJsonObject input{
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
        {QStringLiteral("params"),
         QJsonObject{{QStringLiteral("username"), m_email->text().trimmed()},
                     {QStringLiteral("password"), m_password->text()}}},
    };
    m_context.api->run(Operation::UserLogin,
                       {{QStringLiteral("input"), input}},
                       this,
                       [this](const ApiResult &result) { answer(result); });
}

void SignInPage::answer(const ApiResult &result)
{
    setBusy(false);
    if (!result.ok()) {
        if (result.error->firstCode() == QLatin1String("NOT_ACTIVATED"))
            showNotActivated();
        else
            reportFailure(*result.error);
        return;
    }
    const QJsonObject login = result.data.value(QStringLiteral("userLoginV3")).toObject();
    switch (signInOutcome(login.value(QStringLiteral("status")).toString(),
                          login.value(QStringLiteral("reason")).toString())) {
    case SignInOutcome::Success: {
        const QJsonObject userData = login.value(QStringLiteral("userData")).toObject();
        m_context.tokens->setSession({userData.value(QStringLiteral("accessToken")).toString(),
                                      userData.value(QStringLiteral("refreshToken")).toString()});
        m_context.store.dispatch(QStringLiteral("change/mode"), QStringLiteral("graduated"));
        // The guard of this page then moves on to /exercises.
        m_context.store.dispatch(QStringLiteral("change/user"),
                                 proPrincipal(userData.value(QStringLiteral("user")).toObject()));
        break;
    }
    case SignInOutcome::DeviceLimitReached:
        showMessage(false, t(QStringLiteral("auth.deviceLimitReached")));
        break;
    case SignInOutcome::Failed:
        // No answer object, or a reason this page does not know.
        showMessage(false, t(QStringLiteral("auth.loginError")));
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
                QStringLiteral("/graduated/register/confirm"),
                QJsonObject{{QStringLiteral("email"), m_email->text().trimmed()},
                            {QStringLiteral("isFirst"), false}});
        });
    }
    m_notActivated->open();
}

} // namespace lumivo::accounts
