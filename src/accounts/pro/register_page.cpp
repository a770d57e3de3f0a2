#include "register_page.h"

#include "pro_parts.h"

#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/link_label.h"
#include "ui/loading_overlay.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
// The fields keep their error lines free, which spaces them; the form with every text
// showing still fits the window.
constexpr int kLogoGap = 4;
constexpr int kButtonGap = 8;
constexpr int kFooterGap = 4;
} // namespace

RegisterPage::RegisterPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent)
    , m_form(new Form(this))
    , m_submission(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("auth.register"), app::routes::home);

    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    QVBoxLayout *column = panel->column();
    column->addWidget(makeLogo(), 0, Qt::AlignHCenter);
    column->addSpacing(kLogoGap);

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
    column->addSpacing(kButtonGap);

    auto *create = new ui::BigButton(t(QStringLiteral("auth.register")));
    create->setObjectName(QStringLiteral("submit"));
    create->setColour(ui::Theme::instance().palette.blue400);
    connect(create, &ui::BigButton::clicked, this, &RegisterPage::submit);
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addSpacing(kFooterGap);

    app::Router &router = context.router;
    column->addWidget(makeFooterLine(
        t(QStringLiteral("auth.alreadyRegistered")),
        makeLink(t(QStringLiteral("auth.login")), QStringLiteral("loginLink"), [&router] {
            router.navigate(app::routes::proLogin);
        })));

    setCentredContent(panel);
    m_submission->coverWhileBusy(new ui::LoadingOverlay(this));
    onEnter([this] { submit(); });
    QTimer::singleShot(0, m_email->lineEdit(), [edit = m_email] { edit->setFocus(); });
}

void RegisterPage::submit()
{
    if (isBusy() || !m_form->trySubmit())
        return;
    const QString email = m_email->text().trimmed();
    const QJsonObject variables{
        {QStringLiteral("username"), email},
        {QStringLiteral("password"), m_password->text()},
        {QStringLiteral("name"), m_name->text().trimmed()},
    };
    m_submission->run(net::Operation::RegisterUser, variables, [this, email](const QJsonObject &) {
        m_context.router.navigate(app::routes::proRegisterConfirm.path(),
                                  QJsonObject{{QStringLiteral("email"), email}});
    });
}

} // namespace lumivo::accounts
