#include "register_page.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/loading_overlay.h"
#include "ui/page_frame.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 12;
} // namespace

RegisterPage::RegisterPage(shell::AppContext &context, QWidget *parent)
    : ProPage(context, parent), m_form(new Form(this))
{
    makeHeader(QStringLiteral("auth.register"), QStringLiteral("/"));

    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    column->setSpacing(kGap);
    column->addWidget(makeLogo(), 0, Qt::AlignHCenter);

    m_email = makeInput(QStringLiteral("auth.email"), QStringLiteral("email"));
    m_name = makeInput(QStringLiteral("auth.name"), QStringLiteral("name"));
    m_password = makeInput(QStringLiteral("auth.password"), QStringLiteral("password"), true);
    m_repeat
        = makeInput(QStringLiteral("auth.repeatPassword"), QStringLiteral("repeatPassword"), true);
    m_form->addField(m_email, rules::email());
    m_form->addField(m_name, rules::required());
    m_form->addField(m_password, rules::password());
    m_form->addField(m_repeat, rules::matches([edit = m_password] { return edit->text(); }));
    for (ui::LabeledInput *input : {m_email, m_name, m_password, m_repeat})
        column->addWidget(input);

    auto *create = new ui::BigButton(t(QStringLiteral("auth.register")));
    create->setObjectName(QStringLiteral("submit"));
    create->setColour(ui::Theme::instance().palette.blue400);
    connect(create, &ui::BigButton::clicked, this, &RegisterPage::submit);
    column->addWidget(create, 0, Qt::AlignHCenter);

    shell::Router &router = context.router;
    column->addWidget(makeFooterLine(
        t(QStringLiteral("auth.alreadyRegistered")),
        makeLink(t(QStringLiteral("auth.login")), QStringLiteral("loginLink"), [&router] {
            router.navigate(QStringLiteral("/graduated/login"));
        })));

    setCentredContent(panel);
    m_overlay = new ui::LoadingOverlay(this);
    m_overlay->hide();
    submitOnEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

void RegisterPage::setBusy(bool busy)
{
    m_busy = busy;
    m_overlay->setVisible(busy);
}

void RegisterPage::submit()
{
    if (m_busy || !m_form->trySubmit() || !m_context.api)
        return;
    setBusy(true);
    const QString email = m_email->text().trimmed();
    const QJsonObject variables{
        {QStringLiteral("username"), email},
        {QStringLiteral("password"), m_password->text()},
        {QStringLiteral("name"), m_name->text().trimmed()},
    };
    m_context.api->run(
        Operation::RegisterUser, variables, this, [this, email](const ApiResult &result) {
            setBusy(false);
            if (!result.ok()) {
                reportFailure(*result.error);
                return;
            }
            m_context.router.navigate(QStringLiteral("/graduated/register/confirm"),
                                      QJsonObject{{QStringLiteral("email"), email}});
        });
}

} // namespace lumivo::accounts
