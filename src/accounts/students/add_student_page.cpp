#include "add_student_page.h"

#include "avatar_choice.h"
#include "code_boxes.h"
#include "link_label.h"

#include "accounts/api_client.h"
#include "accounts/error_reporter.h"
#include "accounts/token_vault.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/centred_row.h"
#include "ui/key_dispatcher.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/raised_panel.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kTitleGap = 12;   // a heading and what it heads
constexpr int kSectionGap = 28; // the avatars and the code
constexpr int kLinkGap = 16;
const QString kSoftwareCode = QStringLiteral("LUMIVO_MEMORY");
} // namespace

AddStudentPage::AddStudentPage(shell::AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_teacherCode(teacherEntryCode())
{
    const ui::Translator &tr = context.translator;
    const auto &palette = ui::Theme::instance().palette;
    m_frame = new ui::PageFrame(this);
    auto *header = new ui::PageHeader(tr.t(QStringLiteral("addStudent")));
    header->setBackTarget(QStringLiteral("/students"));
    connect(header, &ui::PageHeader::navigateRequested, this, [this](const QString &path) {
        m_context.router.navigate(path);
    });

    auto *panel = new ui::RaisedPanel;
    auto *column = panel->column();
    auto *chooseAvatar
        = new ui::StyledLabel(ui::TextStyle::Subtitle1, tr.t(QStringLiteral("auth.chooseAvatar")));
    chooseAvatar->setAlignment(Qt::AlignCenter);
    column->addWidget(chooseAvatar);
    column->addSpacing(kTitleGap);
    m_avatars = new AvatarChoice(kDefaultAvatarIndex);
    m_avatars->setObjectName(QStringLiteral("avatars"));
    column->addWidget(m_avatars, 0, Qt::AlignHCenter);
    column->addSpacing(kSectionGap);
    auto *enterCode = new ui::StyledLabel(ui::TextStyle::Subtitle1,
                                          tr.t(QStringLiteral("auth.enterStudentCode")));
    enterCode->setAlignment(Qt::AlignCenter);
    column->addWidget(enterCode);
    column->addSpacing(kTitleGap);
    m_boxes = new CodeBoxes;
    m_boxes->setObjectName(QStringLiteral("codeBoxes"));
    column->addWidget(m_boxes, 0, Qt::AlignHCenter);
    column->addSpacing(kLinkGap);
    auto *forgot = new LinkLabel(ui::TextStyle::Body1,
                                 tr.t(QStringLiteral("auth.forgot")) + QLatin1Char('?'));
    forgot->setObjectName(QStringLiteral("forgotLink"));
    forgot->setColour(palette.blue200);
    forgot->setAlignment(Qt::AlignCenter);
    connect(forgot, &LinkLabel::clicked, this, [this] {
        m_context.router.navigate(QStringLiteral("/students/forgot"));
    });
    column->addWidget(forgot, 0, Qt::AlignHCenter);

    QWidget *content = ui::centredRow(panel);
    m_continue = new ui::BigButton(tr.t(QStringLiteral("continue")));
    m_continue->setObjectName(QStringLiteral("continueButton"));
    QWidget *footer = ui::centredRow(m_continue);
    connect(m_continue, &ui::BigButton::clicked, this, &AddStudentPage::submit);

    m_frame->setHeader(header);
    m_frame->setContent(content);
    m_frame->setFooter(footer);

    ui::KeyDispatcher::instance().add(
        this, ui::KeyDispatcher::Page, [this](QKeyEvent *event) { return handleKey(event); });
}

int AddStudentPage::chosenAvatar() const
{
    return m_avatars->chosen();
}

bool AddStudentPage::handleKey(QKeyEvent *event)
{
    // Only while this page is on screen, and never under an open message.
    if (!isVisible() || state::MsgView(m_context.store.state()).open())
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_entry.backspace();
        m_boxes->setEntry(m_entry);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void AddStudentPage::showMessage(const QString &type,
                                 const QString &desc,
                                 const QString &navigateTo)
{
    QJsonObject payload{{QStringLiteral("type"), type}, {QStringLiteral("desc"), desc}};
    if (!navigateTo.isEmpty())
        payload.insert(QStringLiteral("navigateTo"), navigateTo);
    m_context.store.dispatch(QStringLiteral("msg/show"), payload);
}

void AddStudentPage::setBusy(bool busy)
{
    m_busy = busy;
    m_continue->setBusy(busy);
}

void AddStudentPage::submit()
{
    if (m_busy)
        return;
    const QString code = m_entry.code();
    if (code.size() < StudentCodeEntry::kLength) {
        showMessage(QStringLiteral("error"),
                    m_context.translator.t(QStringLiteral("error.wrongStudentCode")));
        return;
    }
    if (code == m_teacherCode) {
        m_context.router.navigate(QStringLiteral("/teacher/login"));
        return;
    }
    ApiClient *api = m_context.api;
    if (!api)
        return;
    setBusy(true);
    const QJsonObject input{
        {QStringLiteral("studentCode"), code},
        {QStringLiteral("softwareCode"), kSoftwareCode},
        {QStringLiteral("deviceId"), state::GeneralView(m_context.store.state()).deviceId()},
    };
    api->run(
        Operation::SoftwareStudentLogin,
        {{QStringLiteral("input"), input}},
        this,
        [this, code](const ApiResult &result) { finish(code, result); },
        FetchPolicy::NoCache);
}

void AddStudentPage::finish(const QString &code, const ApiResult &result)
{
    setBusy(false);
    const ui::Translator &tr = m_context.translator;
    if (!result.ok()) {
        if (m_context.errors)
            m_context.errors->report(*result.error);
        return;
    }
    const StudentSignIn signIn = readStudentSignIn(result.data, m_avatars->chosen());
    switch (signIn.kind) {
    case StudentSignIn::NoAnswer:
        showMessage(QStringLiteral("error"), tr.t(QStringLiteral("auth.loginError")));
        return;
    case StudentSignIn::DeviceLimitReached:
        showMessage(QStringLiteral("error"), tr.t(QStringLiteral("auth.deviceLimitReached")));
        return;
    case StudentSignIn::Failed:
        // Another refusal (an unknown software, say): the sign-in did not happen.
        showMessage(QStringLiteral("error"), tr.t(QStringLiteral("auth.loginError")));
        return;
    case StudentSignIn::Success:
        break;
    }
    // The student's tokens are kept for later; the current sign-in is left as it is.
    if (m_context.tokens)
        m_context.tokens->setStudentTokens(signIn.studentId, signIn.tokens);
    m_context.store.dispatch(QStringLiteral("add/student"), signIn.student);
    showMessage(
        QStringLiteral("success"),
        tr.t(QStringLiteral("auth.successAddStudent"), {{QStringLiteral("studentCode"), code}}),
        QStringLiteral("/students"));
}

} // namespace lumivo::accounts
