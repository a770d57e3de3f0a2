#include "teacher_login_page.h"

#include "pro_logic.h"

#include "accounts/forms/form.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/raised_panel.h"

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

TeacherLoginPage::TeacherLoginPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.teacherLogin"), app::routes::addStudent);
    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    QVBoxLayout *column = panel->column(kGap);
    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_password = makeInput(QStringLiteral("auth.password"), QStringLiteral("password"), true);
    // Here a field's text shows only after a submit has been tried.
    m_form->setRevealOnLeave(false);
    m_form->addField(m_email, rules::wellFormedEmail());
    m_form->addField(m_password, rules::present(QStringLiteral("validation.password")));
    column->addWidget(m_email);
    column->addWidget(m_password);
    setCentredContent(panel);

    ui::BigButton *next = makeFooterButton(QStringLiteral("continue"), QStringLiteral("submit"));
    m_submission->showBusyOn(next);
    connect(next, &ui::BigButton::clicked, this, &TeacherLoginPage::submit);

    onEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

void TeacherLoginPage::submit()
{
    if (isBusy() || !m_form->trySubmit())
        return;
    const QJsonObject input{
        {QStringLiteral("username"), m_email->text().trimmed()},
        {QStringLiteral("password"), m_password->text()},
        {QStringLiteral("softwareCode"), kSoftwareCode},
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
    };
    m_submission->run(net::Operation::TeacherLogin,
                      {{QStringLiteral("input"), input}},
                      [this](const QJsonObject &data) { signIn(data); });
}

void TeacherLoginPage::signIn(const QJsonObject &data)
{
    const QJsonObject login = data.value(QStringLiteral("teacherLoginV3")).toObject();
    switch (signInOutcome(login.value(QStringLiteral("status")).toString(),
                          login.value(QStringLiteral("reason")).toString())) {
    case SignInOutcome::Success:
        m_context.tokens.setSession({login.value(QStringLiteral("token")).toString(),
                                     login.value(QStringLiteral("refreshToken")).toString()});
        m_context.store.dispatch(state::actions::changeMode(state::Mode::Teacher));
        m_context.store.dispatch(state::actions::changeUser(
            teacherPrincipal(login.value(QStringLiteral("admin")).toObject())));
        // The guard has usually moved on already.
        if (m_context.router.path() != app::routes::exercises.path())
            m_context.router.navigate(app::routes::exercises);
        break;
    case SignInOutcome::DeviceLimitReached:
        // Closing it opens a fresh sign-in page for another attempt.
        showMessage(state::MessageType::Error,
                    t(QStringLiteral("auth.deviceLimitReached")),
                    app::routes::teacherLogin.path());
        break;
    case SignInOutcome::Failed:
        showError(t(QStringLiteral("auth.loginError")));
        break;
    }
}

} // namespace lumivo::accounts
