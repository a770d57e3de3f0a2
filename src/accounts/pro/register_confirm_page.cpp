#include "register_confirm_page.h"

#include "accounts/api_client.h"
#include "accounts/forms/form.h"
#include "ui/big_button.h"
#include "ui/labeled_input.h"
#include "ui/page_frame.h"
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
constexpr int kTickMs = 1000;
const QString kResendAnchor = QStringLiteral("resend");
} // namespace

QLabel *makeRichLine(const QString &richText)
{
    auto *label = new QLabel(richText);
    label->setTextFormat(Qt::RichText);
    label->setFont(ui::Theme::font(ui::TextStyle::Body1));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::Theme::instance().palette.text);
    label->setPalette(palette);
    return label;
}

void fitRichLine(QLabel *label, int width)
{
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

QString sentCodeText(const ui::Translator &translator, const QString &email)
{
    const QString wrapper = QStringLiteral("<span style=\"color:%1\">%2</span>")
                                .arg(linkColour().name(), QStringLiteral("%1"));
    return markupToRichText(
        translator.t(QStringLiteral("forgotConfirm.text"), {{QStringLiteral("email"), email}}),
        {{QStringLiteral("email"), wrapper}});
}

RegisterConfirmPage::RegisterConfirmPage(shell::AppContext &context,
                                         const QJsonObject &routeState,
                                         QWidget *parent)
    : ProPage(context, parent)
    , m_email(routeState.value(QStringLiteral("email")).toString())
    , m_form(new Form(this))
    , m_timer(new QTimer(this))
    , m_countdown(routeState.value(QStringLiteral("isFirst")).toBool() ? ResendCountdown::kSeconds
                                                                       : 0)
{
    makeHeader(QStringLiteral("auth.registerConfirm"), QStringLiteral("/"));

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(kResendGap);

    QVBoxLayout *column = nullptr;
    ui::RaisedPanel *panel = makePanel(kPanelWidth, &column);
    column->setSpacing(kGap);
    QLabel *sent = makeRichLine(sentCodeText(context.translator, m_email));
    sent->setObjectName(QStringLiteral("sentText"));
    fitRichLine(sent, kPanelWidth - 2 * ui::Theme::kPanelPadding);
    column->addWidget(sent);
    m_code = makeInput({}, QStringLiteral("code"));
    m_code->lineEdit()->setPlaceholderText(t(QStringLiteral("forgotConfirm.verificationCode")));
    m_form->addField(m_code, rules::required());
    column->addWidget(m_code);
    m_confirm = new ui::BigButton(t(QStringLiteral("confirm")));
    m_confirm->setObjectName(QStringLiteral("submit"));
    connect(m_confirm, &ui::BigButton::clicked, this, &RegisterConfirmPage::confirm);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    outer->addWidget(panel, 0, Qt::AlignHCenter);

    m_resendLine = makeRichLine({});
    m_resendLine->setObjectName(QStringLiteral("resendLine"));
    m_resendLine->setAlignment(Qt::AlignCenter);
    connect(m_resendLine, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == kResendAnchor)
            resend();
    });
    outer->addWidget(m_resendLine, 0, Qt::AlignHCenter);
    m_frame->setContent(content);

    updateResendLine();
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &RegisterConfirmPage::tick);
    m_timer->start();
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
                    .arg(kResendAnchor, linkColour().name(), QStringLiteral("%1"))
              : QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(palette.grey500.name(), QStringLiteral("%1"));
    // A translation without the time placeholder simply shows no countdown.
    const QString line = m_context.translator.t(
        QStringLiteral("forgotConfirm.resendText"),
        {{QStringLiteral("time"), countdownText(m_countdown.remaining())}});
    m_resendLine->setText(markupToRichText(line, {{QStringLiteral("resend"), wrapper}}));
    fitRichLine(m_resendLine, kPanelWidth);
}

void RegisterConfirmPage::resend()
{
    if (!m_countdown.isActive() || m_resending || !m_context.api)
        return;
    m_resending = true;
    m_context.api->run(Operation::ResendActivationCode,
                       {{QStringLiteral("username"), m_email}},
                       this,
                       [this](const ApiResult &result) {
                           m_resending = false;
                           if (!result.ok()) {
                               reportFailure(*result.error);
                               return;
                           }
                           m_countdown.restart();
                           updateResendLine();
                       });
}

void RegisterConfirmPage::confirm()
{
    if (m_confirm->isBusy() || !m_form->trySubmit() || !m_context.api)
        return;
    m_confirm->setBusy(true);
    const QJsonObject variables{
        {QStringLiteral("username"), m_email},
        {QStringLiteral("activationCode"), m_code->text().trimmed()},
    };
    m_context.api->run(Operation::ActivateUser, variables, this, [this](const ApiResult &result) {
        m_confirm->setBusy(false);
        if (!result.ok()) {
            reportFailure(*result.error);
            return;
        }
        showMessage(
            true, t(QStringLiteral("auth.successRegister")), QStringLiteral("/graduated/login"));
    });
}

} // namespace lumivo::accounts
