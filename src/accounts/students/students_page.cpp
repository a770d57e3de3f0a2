#include "students_page.h"

#include "student_card.h"
#include "student_model.h"

#include "net/api.h"
#include "net/token_vault.h"
#include "state/views.h"
#include "ui/confirm_dialog.h"
#include "ui/lazy_flow_grid.h"
#include "ui/round_icon_button.h"
#include "ui/scroll_area.h"

#include <QDebug>
#include <QLoggingCategory>

namespace lumivo::accounts {

Q_LOGGING_CATEGORY(lcStudents, "lumivo.students")

namespace {
constexpr int kCardGap = 24;
// Room around the cards for the grown card and the avatars standing above them.
constexpr int kGridMargin = 24;
} // namespace

StudentsPage::StudentsPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    const ui::Translator &tr = context.translator;
    makeHeader(QStringLiteral("chooseStudent"), app::routes::home);

    // Cards are made only for the rows in view: a device may hold thousands of students.
    m_grid = new ui::LazyFlowGrid(QSize(card::kWidth, card::kHeight),
                                  kCardGap,
                                  QMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin));
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(m_grid, true);

    setContent(scroll);

    m_confirm = new ui::ConfirmDialog(tr, this);
    m_confirm->setTitle(tr.t(QStringLiteral("deleteStudent")));
    connect(m_confirm, &ui::ConfirmDialog::cancelled, this, [this] {
        m_pending = {};
        m_confirm->close();
    });
    connect(m_confirm, &ui::ConfirmDialog::confirmed, this, [this] {
        const QJsonObject student = m_pending;
        m_pending = {};
        m_confirm->close();
        remove(student);
    });

    // A student may leave while the page is shown (removal, or a refused sign-in).
    connect(&context.store, &state::Store::changed, this, [this](state::SliceMask changed) {
        if (changed & state::sliceBit(state::SliceId::Students))
            rebuildCards();
    });
    rebuildCards();
}

void StudentsPage::rebuildCards()
{
    const QList<QJsonObject> students = state::studentList(m_context.store.state());
    if (students == m_shown && m_grid->count() > 0)
        return;
    m_shown = students;
    m_grid->setItems(int(students.size()) + 1,
                     [this](int index, QWidget *parent) { return makeCard(index, parent); });
}

QWidget *StudentsPage::makeCard(int index, QWidget *parent)
{
    // After the students comes the card that adds one.
    if (index >= m_shown.size()) {
        auto *add
            = new AddStudentCard(m_context.translator.t(QStringLiteral("addStudent")), parent);
        add->setObjectName(QStringLiteral("addStudentCard"));
        connect(add, &AddStudentCard::clicked, this, [this] {
            m_context.router.navigate(app::routes::addStudent);
        });
        return add;
    }
    const QJsonObject student = m_shown.at(index);
    auto *card = new StudentCard(student, m_context.translator.t(QStringLiteral("code")), parent);
    card->setObjectName(QStringLiteral("student-")
                        + studentKey(student.value(QStringLiteral("id"))));
    card->deleteButton()->setAccessibleName(m_context.translator.t(
        QStringLiteral("deleteStudentNamed"), {{QStringLiteral("name"), card->accessibleName()}}));
    connect(card, &StudentCard::chosen, this, [this, student] { choose(student); });
    connect(card, &StudentCard::deleteRequested, this, [this, student] { askRemoval(student); });
    return card;
}

void StudentsPage::choose(const QJsonObject &student)
{
    const QString id = studentKey(student.value(QStringLiteral("id")));
    // A student without stored tokens starts with none: the exercises page's sign-in check
    // then settles it with the server rather than reusing someone else's tokens.
    if (!m_context.tokens.useStudentTokens(id))
        m_context.tokens.setSession({});
    m_context.store.dispatch(state::actions::changeUser(student));
    // The guards of this page may already have moved on to the exercises page.
    if (m_context.router.path() != app::routes::exercises.path())
        m_context.router.navigate(app::routes::exercises);
}

void StudentsPage::askRemoval(const QJsonObject &student)
{
    m_pending = student;
    m_confirm->setText(
        m_context.translator.t(QStringLiteral("deleteStudentDesc"),
                               {{QStringLiteral("studentFirstName"),
                                 student.value(QStringLiteral("firstName")).toString()}}));
    m_confirm->open();
}

void StudentsPage::remove(const QJsonObject &student)
{
    const QJsonValue idValue = student.value(QStringLiteral("id"));
    const QString id = studentKey(idValue);
    net::Api &api = m_context.api;
    if (id.isEmpty())
        return;
    // One removal at a time: the client knows one student in removal.
    const QJsonValue busy = api.studentInRemoval();
    if (!busy.isNull() && !busy.isUndefined())
        return;
    net::TokenVault &tokens = api.tokens();
    api.setStudentInRemoval(idValue);
    if (!tokens.useStudentTokens(id))
        tokens.setSession({});

    // The application owns the request's end: the student leaves the device even when this
    // page has been left before the server answered.
    state::Store *store = &m_context.store;
    QPointer<net::Api> client(&api);
    api.run(
        net::Operation::SoftwareUserLogout,
        {},
        &api,
        [store, client, idValue, id](const net::ApiResult &result) {
            if (!client)
                return;
            net::TokenVault &vault = client->tokens();
            client->setStudentInRemoval(QJsonValue());
            // The ended sign-in's tokens are of no further use on this device.
            vault.forgetAccessToken();
            vault.removeRefreshToken();
            if (!result.ok()) {
                // A refused sign-in has already removed the student (forced sign-out); any
                // other failure keeps it.
                qCInfo(lcStudents) << "Student sign-out failed; the student stays";
                return;
            }
            vault.removeStudentTokens(id);
            store->dispatch(state::actions::removeStudent(idValue));
        },
        net::FetchPolicy::NoCache);
}

} // namespace lumivo::accounts
