#include "student_forgot_page.h"

#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/raised_panel.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
const QString kNoAccount = QStringLiteral("error.unauthenticated");
} // namespace

StudentForgotPage::StudentForgotPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.recoverStudentId"), app::routes::addStudent);

    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    panel->column()->addWidget(m_email);
    // One text for an empty and for a malformed address: the page never tells which
    // addresses are known.
    m_form->addField(m_email, [](const QString &value) {
        return isWellFormedEmail(value) ? QString() : kNoAccount;
    });
    setCentredContent(panel);

    ui::BigButton *next
        = makeFooterButton(QStringLiteral("continue"), QStringLiteral("continueButton"));
    m_submission->showBusyOn(next);
    connect(next, &ui::BigButton::clicked, this, &StudentForgotPage::submit);
    onEnter([this] { submit(); });
}

void StudentForgotPage::showEvent(QShowEvent *event)
{
    app::Page::showEvent(event);
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email->lineEdit()] { edit->setFocus(); });
}

void StudentForgotPage::submit()
{
    if (isBusy() || !m_form->trySubmit())
        return;
    m_submission->run(
        net::Operation::RestoreCode,
        {{QStringLiteral("email"), m_email->text().trimmed()}},
        [this](const QJsonObject &) {
            showMessage(state::MessageType::Success,
                        t(QStringLiteral("forgotConfirm.restoreCode")),
                        app::routes::addStudent.path());
        },
        [this](const net::ApiError &error) {
            // A connection that failed outright has been shown by the client already.
            if (error.graphQLErrors.isEmpty() && error.transport)
                return true;
            showError(t(kNoAccount));
            return true;
        });
}

} // namespace lumivo::accounts
