#include "teacher_login_page.h"

#include "pro_logic.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "accounts/token_vault.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/page_frame.h"
#include "ui/raised_panel.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 16;
const QString kSoftwareCode = QStringLiteral("LUMIVO_MEMORY");
} // namespace

TeacherLoginPage::TeacherLoginPage(shell::AppContext &context, QWidget *parent)
    : ProPage(context, parent), m_form(new Form(this))
{
    makeHeader(QStringLiteral("auth.teacherLogin"), QStringLiteral("/students/add"));
    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    column->setSpacing(kGap);
    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_password = makeInput(QStringLiteral("auth.password"), QStringLiteral("password"), true);
    // Here a field's text shows only after a submit has been tried.
    m_form->setRevealOnLeave(false);
    m_form->addField(m_email, rules::wellFormedEmail());
    m_form->addField(m_password, rules::present(QStringLiteral("validation.password")));
    column->addWidget(m_email);
    column->addWidget(m_password);
    setCentredContent(panel);

    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    m_continue = new ui::BigButton(t(QStringLiteral("continue")));
    m_continue->setObjectName(QStringLiteral("submit"));
    row->addStretch();
    row->addWidget(m_continue);
    row->addStretch();
    m_frame->setFooter(footer);
    connect(m_continue, &ui::BigButton::clicked, this, &TeacherLoginPage::submit);

    submitOnEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

bool TeacherLoginPage::isBusy() const
{
    return m_continue->isBusy();
}

void TeacherLoginPage::submit()
{
    if (isBusy() || !m_form->trySubmit() || !m_context.api)
        return;
    m_continue->setBusy(true);
    const QJsonObject input{
        {QStringLiteral("username"), m_email->text().trimmed()},
        {QStringLiteral("password"), m_password->text()},
        {QStringLiteral("softwareCode"), kSoftwareCode},
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
    };
    m_context.api->run(Operation::TeacherLogin,
                       {{QStringLiteral("input"), input}},
                       this,
                       [this](const ApiResult &result) { answer(result); });
}

void TeacherLoginPage::answer(const ApiResult &result)
{
    m_continue->setBusy(false);
    if (!result.ok()) {
        reportFailure(*result.error);
        return;
    }
    const QJsonObject login = result.data.value(QStringLiteral("teacherLoginV3")).toObject();
    switch (signInOutcome(login.value(QStringLiteral("status")).toString(),
                          login.value(QStringLiteral("reason")).toString())) {
    case SignInOutcome::Success:
        m_context.tokens->setSession({login.value(QStringLiteral("token")).toString(),
                                      login.value(QStringLiteral("refreshToken")).toString()});
        m_context.store.dispatch(QStringLiteral("change/mode"), QStringLiteral("teacher"));
        m_context.store.dispatch(QStringLiteral("change/user"),
                                 teacherPrincipal(login.value(QStringLiteral("admin")).toObject()));
        // The guard has usually moved on already.
        if (m_context.router.path() != QLatin1String("/exercises"))
            m_context.router.navigate(QStringLiteral("/exercises"));
        break;
    case SignInOutcome::DeviceLimitReached:
        // Closing it opens a fresh sign-in page for another attempt.
        showMessage(
            false, t(QStringLiteral("auth.deviceLimitReached")), QStringLiteral("/teacher/login"));
        break;
    case SignInOutcome::Failed:
        showMessage(false, t(QStringLiteral("auth.loginError")));
        break;
    }
}

} // namespace lumivo::accounts
