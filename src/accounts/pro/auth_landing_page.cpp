#include "auth_landing_page.h"

#include "pro_logic.h"

#include "accounts/token_vault.h"
#include "ui/icons.h"
#include "ui/page_frame.h"
#include "ui/theme.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

namespace lumivo::accounts {

namespace {
constexpr int kSpinnerSize = 40;
constexpr qreal kSpinnerThickness = 3.6;
constexpr int kFrameMs = 16;
} // namespace

class SpinnerTicker : public QObject
{
public:
    explicit SpinnerTicker(QWidget *target) : QObject(target)
    {
        m_clock.start();
        auto *timer = new QTimer(this);
        timer->setInterval(kFrameMs);
        connect(timer, &QTimer::timeout, target, qOverload<>(&QWidget::update));
        timer->start();
    }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
};

AuthLandingPage::AuthLandingPage(shell::AppContext &context,
                                 const QJsonObject &fields,
                                 QWidget *parent)
    : QWidget(parent), m_context(context), m_fields(fields), m_ticker(new SpinnerTicker(this))
{
    // Not from inside the construction: signing in changes the route that is being shown.
    QTimer::singleShot(0, this, &AuthLandingPage::signIn);
}

void AuthLandingPage::signIn()
{
    if (m_context.tokens) {
        // Nothing of an earlier sign-in may be sent for this account.
        m_context.tokens->forgetAccessToken();
        m_context.tokens->setRefreshToken(
            m_fields.value(QStringLiteral("refreshToken")).toString());
    }
    m_context.store.dispatch(QStringLiteral("change/mode"), QStringLiteral("graduated"));
    m_context.store.dispatch(QStringLiteral("change/user"), linkPrincipal(m_fields));
    // The guard has usually moved on already.
    if (m_context.router.path() != QLatin1String("/exercises"))
        m_context.router.navigate(QStringLiteral("/exercises"));
}

void AuthLandingPage::paintEvent(QPaintEvent *)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintPageBackground(painter, rect(), QStringLiteral("/images/bg.png"));
    const QRectF box(width() / 2.0 - kSpinnerSize / 2.0,
                     height() / 2.0 - kSpinnerSize / 2.0,
                     kSpinnerSize,
                     kSpinnerSize);
    ui::paintSpinner(
        painter, box, palette.primaryMain, kSpinnerThickness, ui::spinPhase(m_ticker->elapsedMs()));
}

} // namespace lumivo::accounts
