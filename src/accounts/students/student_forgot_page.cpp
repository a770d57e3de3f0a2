#include "student_forgot_page.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "state/views.h"
#include "ui/big_button.h"
#include "ui/centred_row.h"
#include "ui/key_dispatcher.h"
#include "ui/labeled_input.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/raised_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
const QString kNoAccount = QStringLiteral("error.unauthenticated");
} // namespace

StudentForgotPage::StudentForgotPage(shell::AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_form(new Form(this))
{
    const ui::Translator &tr = context.translator;
    m_frame = new ui::PageFrame(this);
    auto *header = new ui::PageHeader(tr.t(QStringLiteral("auth.recoverStudentId")));
    header->setBackTarget(QStringLiteral("/students/add"));
    connect(header, &ui::PageHeader::navigateRequested, this, [this](const QString &path) {
        m_context.router.navigate(path);
    });

    auto *panel = new ui::RaisedPanel;
    panel->setPanelWidth(kPanelWidth);
    m_email = new ui::LabeledInput(tr, tr.t(QStringLiteral("auth.email")));
    m_email->setObjectName(QStringLiteral("email"));
    panel->column()->addWidget(m_email);
    // One text for an empty and for a malformed address: the page never tells which
    // addresses are known.
    m_form->addField(m_email, [](const QString &value) {
        return isWellFormedEmail(value) ? QString() : kNoAccount;
    });

    QWidget *content = ui::centredRow(panel);
    m_continue = new ui::BigButton(tr.t(QStringLiteral("continue")));
    m_continue->setObjectName(QStringLiteral("continueButton"));
    QWidget *footer = ui::centredRow(m_continue);
    connect(m_continue, &ui::BigButton::clicked, this, &StudentForgotPage::submit);

    m_frame->setHeader(header);
    m_frame->setContent(content);
    m_frame->setFooter(footer);

    ui::KeyDispatcher::instance().add(this, ui::KeyDispatcher::Page, [this](QKeyEvent *event) {
        if (!isVisible() || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
            return false;
        if (!event->isAutoRepeat())
            submit();
        return true;
    });
}

void StudentForgotPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email->lineEdit()] { edit->setFocus(); });
}

void StudentForgotPage::setBusy(bool busy)
{
    m_busy = busy;
    m_continue->setBusy(busy);
}

void StudentForgotPage::showMessage(const QString &type,
                                    const QString &desc,
                                    const QString &navigateTo)
{
    QJsonObject payload{{QStringLiteral("type"), type}, {QStringLiteral("desc"), desc}};
    if (!navigateTo.isEmpty())
        payload.insert(QStringLiteral("navigateTo"), navigateTo);
    m_context.store.dispatch(QStringLiteral("msg/show"), payload);
}

void StudentForgotPage::submit()
{
    if (m_busy || !m_form->trySubmit())
        return;
    ApiClient *api = m_context.api;
    if (!api)
        return;
    setBusy(true);
    api->run(Operation::RestoreCode,
             {{QStringLiteral("email"), m_email->text().trimmed()}},
             this,
             [this](const ApiResult &result) {
                 setBusy(false);
                 const ui::Translator &tr = m_context.translator;
                 if (result.ok()) {
                     showMessage(QStringLiteral("success"),
                                 tr.t(QStringLiteral("forgotConfirm.restoreCode")),
                                 QStringLiteral("/students/add"));
                     return;
                 }
                 // A connection that failed outright has been shown by the client already.
                 if (result.error->graphQLErrors.isEmpty() && result.error->transport)
                     return;
                 showMessage(QStringLiteral("error"), tr.t(kNoAccount));
             });
}

} // namespace lumivo::accounts
