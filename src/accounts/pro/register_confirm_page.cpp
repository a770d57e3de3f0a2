#include "register_confirm_page.h"

#include "pro_parts.h"

#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/link_label.h"
#include "ui/raised_panel.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 400;
constexpr int kGap = 16;
constexpr int kResendGap = 20;
constexpr int kResendMaxWidth = 1000;
constexpr int kTickMs = 1000;
const QString kResendAnchor = QStringLiteral("resend");
} // namespace

RegisterConfirmPage::RegisterConfirmPage(app::AppContext &context,
                                         const QJsonObject &routeState,
                                         QWidget *parent)
    : app::Page(context, parent)
    , m_email(routeState.value(QStringLiteral("email")).toString())
    , m_form(new Form(this))
    , m_confirming(new app::Submission(context, this))
    , m_resending(new app::Submission(context, this))
    , m_timer(new QTimer(this))
    , m_countdown(routeState.value(QStringLiteral("isFirst")).toBool() ? ResendCountdown::kSeconds
                                                                       : 0)
{
    makeHeader(QStringLiteral("auth.registerConfirm"), app::routes::home);

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(kResendGap);

    ui::RaisedPanel *panel = makePanel(kPanelWidth);
    QVBoxLayout *column = panel->column(kGap);
    QLabel *sent = makeRichLine(sentCodeText(context.translator, m_email));
    sent->setObjectName(QStringLiteral("sentText"));
    fitRichLine(sent, kPanelWidth - 2 * ui::Theme::kPanelPadding);
    // Shown only once it has its place: a label shown on its own opens as a window of its
    // own and takes the focus from the page.
    column->addWidget(sent);
    sent->setVisible(!m_email.isEmpty());
    m_code = makeInput({}, QStringLiteral("code"));
    m_code->lineEdit()->setPlaceholderText(t(QStringLiteral("forgotConfirm.verificationCode")));
    m_form->addField(m_code, rules::required());
    column->addWidget(m_code);
    auto *confirmButton = new ui::BigButton(t(QStringLiteral("confirm")));
    confirmButton->setObjectName(QStringLiteral("submit"));
    connect(confirmButton, &ui::BigButton::clicked, this, &RegisterConfirmPage::confirm);
    m_confirming->showBusyOn(confirmButton);
    column->addWidget(confirmButton, 0, Qt::AlignHCenter);
    outer->addWidget(panel, 0, Qt::AlignHCenter);

    m_resendLine = makeRichLine({});
    m_resendLine->setObjectName(QStringLiteral("resendLine"));
    m_resendLine->setAlignment(Qt::AlignCenter);
    connect(m_resendLine, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == kResendAnchor)
            resend();
    });
    outer->addWidget(m_resendLine, 0, Qt::AlignHCenter);
    setContent(content);

    updateResendLine();
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &RegisterConfirmPage::tick);
    m_timer->start();
}

void RegisterConfirmPage::pageShown()
{
    if (m_email.isEmpty())
        showMessage(state::MessageType::Error,
                    t(QStringLiteral("error.missingEmail")),
                    app::routes::proRegister.path());
}

void RegisterConfirmPage::tick()
{
    m_countdown.tick();
    updateResendLine();
}

void RegisterConfirmPage::updateResendLine()
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    // Inactive, the control is grey and no link; active, a link in the link colour.
    const QString wrapper
        = m_countdown.isActive()
              ? QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none\">%3</a>")
                    .arg(kResendAnchor, ui::linkColour().name(), QStringLiteral("%1"))
              : QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(palette.grey500.name(), QStringLiteral("%1"));
    // A translation without the time placeholder simply shows no countdown.
    const QString line = t(QStringLiteral("forgotConfirm.resendText"),
                           {{QStringLiteral("time"), countdownText(m_countdown.remaining())}});
    m_resendLine->setText(markupToRichText(line, {{QStringLiteral("resend"), wrapper}}));
    // One line as wide as its text (the countdown makes it longer), wrapped only when it
    // would be wider than the room.
    m_resendLine->setWordWrap(false);
    const int natural = m_resendLine->sizeHint().width();
    m_resendLine->setWordWrap(true);
    fitRichLine(m_resendLine, std::clamp(natural, kPanelWidth, kResendMaxWidth));
}

void RegisterConfirmPage::resend()
{
    if (!m_countdown.isActive() || m_email.isEmpty())
        return;
    m_resending->run(net::Operation::ResendActivationCode,
                     {{QStringLiteral("username"), m_email}},
                     [this](const QJsonObject &) {
                         m_countdown.restart();
                         updateResendLine();
                     });
}

void RegisterConfirmPage::confirm()
{
    if (m_confirming->isBusy() || m_email.isEmpty() || !m_form->trySubmit())
        return;
    const QJsonObject variables{
        {QStringLiteral("username"), m_email},
        {QStringLiteral("activationCode"), m_code->text().trimmed()},
    };
    m_confirming->run(net::Operation::ActivateUser, variables, [this](const QJsonObject &) {
        showMessage(state::MessageType::Success,
                    t(QStringLiteral("auth.successRegister")),
                    app::routes::proLogin.path());
    });
}

} // namespace lumivo::accounts
