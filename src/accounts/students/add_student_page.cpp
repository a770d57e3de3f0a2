#include "add_student_page.h"

#include "avatar_choice.h"
#include "code_boxes.h"

#include "net/token_vault.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/focusable.h"
#include "ui/link_label.h"
#include "ui/raised_panel.h"
#include "ui/styled_label.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kTitleGap = 12;   // a heading and what it heads
constexpr int kSectionGap = 28; // the avatars and the code
constexpr int kLinkGap = 16;
const QString kSoftwareCode = QStringLiteral("LUMIVO_MEMORY");
} // namespace

AddStudentPage::AddStudentPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_submission(new app::Submission(context, this))
    , m_teacherCode(teacherEntryCode())
{
    makeHeader(QStringLiteral("addStudent"), app::routes::students);

    ui::RaisedPanel *panel = makePanel();
    QVBoxLayout *column = panel->column();
    auto *chooseAvatar
        = new ui::StyledLabel(ui::TextStyle::Subtitle1, t(QStringLiteral("auth.chooseAvatar")));
    chooseAvatar->setAlignment(Qt::AlignCenter);
    column->addWidget(chooseAvatar);
    column->addSpacing(kTitleGap);
    m_avatars = new AvatarChoice(kDefaultAvatarIndex);
    m_avatars->setObjectName(QStringLiteral("avatars"));
    m_avatars->setAccessibleName(chooseAvatar->text());
    column->addWidget(m_avatars, 0, Qt::AlignHCenter);
    column->addSpacing(kSectionGap);
    auto *enterCode = new ui::StyledLabel(ui::TextStyle::Subtitle1,
                                          t(QStringLiteral("auth.enterStudentCode")));
    enterCode->setAlignment(Qt::AlignCenter);
    column->addWidget(enterCode);
    column->addSpacing(kTitleGap);
    m_boxes = new CodeBoxes;
    m_boxes->setObjectName(QStringLiteral("codeBoxes"));
    column->addWidget(m_boxes, 0, Qt::AlignHCenter);
    column->addSpacing(kLinkGap);
    ui::LinkLabel *forgot
        = makeLink(t(QStringLiteral("auth.forgot")) + QLatin1Char('?'), QStringLiteral("forgotLink"), [this] {
              m_context.router.navigate(app::routes::studentForgot);
          });
    forgot->setAlignment(Qt::AlignCenter);
    column->addWidget(forgot, 0, Qt::AlignHCenter);
    setCentredContent(panel);

    ui::BigButton *next
        = makeFooterButton(QStringLiteral("continue"), QStringLiteral("continueButton"));
    m_submission->showBusyOn(next);
    connect(next, &ui::BigButton::clicked, this, &AddStudentPage::submit);

    onKey([this](QKeyEvent *event) { return handleKey(event); });
}

int AddStudentPage::chosenAvatar() const
{
    return m_avatars->chosen();
}

bool AddStudentPage::handleKey(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_entry.backspace();
        m_boxes->setEntry(m_entry);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ui::focusTakesEnter())
            return false; // the focused link or button takes it
        if (!event->isAutoRepeat())
            submit();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) {
        m_entry.typeDigit(text.at(0));
        m_boxes->setEntry(m_entry);
        return true;
    }
    return false;
}

void AddStudentPage::submit()
{
    if (isBusy())
        return;
    const QString code = m_entry.code();
    if (code.size() < StudentCodeEntry::kLength) {
        showError(t(QStringLiteral("error.wrongStudentCode")));
        return;
    }
    if (code == m_teacherCode) {
        m_context.router.navigate(app::routes::teacherLogin);
        return;
    }
    const QJsonObject input{
        {QStringLiteral("studentCode"), code},
        {QStringLiteral("softwareCode"), kSoftwareCode},
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
    };
    m_submission->run(
        net::Operation::SoftwareStudentLogin,
        {{QStringLiteral("input"), input}},
        [this, code](const QJsonObject &data) { finish(code, data); },
        {},
        net::FetchPolicy::NoCache);
}

void AddStudentPage::finish(const QString &code, const QJsonObject &data)
{
    const StudentSignIn signIn = readStudentSignIn(data, m_avatars->chosen());
    switch (signIn.kind) {
    case StudentSignIn::NoAnswer:
        showError(t(QStringLiteral("auth.loginError")));
        return;
    case StudentSignIn::DeviceLimitReached:
        showError(t(QStringLiteral("auth.deviceLimitReached")));
        return;
    case StudentSignIn::Failed:
        // Another refusal (an unknown software, say): the sign-in did not happen.
        showError(t(QStringLiteral("auth.loginError")));
        return;
    case StudentSignIn::Success:
        break;
    }
    // The student's tokens are kept for later; the current sign-in is left as it is.
    m_context.tokens.setStudentTokens(signIn.studentId, signIn.tokens);
    m_context.store.dispatch(state::actions::addStudent(
        signIn.student, state::keptNailProgress(m_context.store.state(), signIn.studentId)));
    showMessage(state::MessageType::Success,
                t(QStringLiteral("auth.successAddStudent"), {{QStringLiteral("studentCode"), code}}),
                app::routes::students.path());
}

} // namespace lumivo::accounts
