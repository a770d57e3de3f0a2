#include "auth_landing_page.h"

#include "pro_logic.h"

#include "ui/icons.h"
#include "ui/spin_driver.h"
#include "ui/theme.h"

#include <QPainter>

namespace lumivo::accounts {

namespace {
constexpr int kSpinnerSize = 40;
constexpr qreal kSpinnerThickness = 3.6;

// The primary-coloured ring that turns while the sign-in completes.
class Spinner final : public QWidget
{
public:
    Spinner() : m_spin(new ui::SpinDriver(this))
    {
        setFixedSize(kSpinnerSize, kSpinnerSize);
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        ui::paintSpinner(painter,
                         rect(),
                         ui::Theme::instance().palette.primaryMain,
                         kSpinnerThickness,
                         ui::spinPhase(m_spin->elapsedMs()));
    }

private:
    ui::SpinDriver *m_spin;
};
} // namespace

AuthLandingPage::AuthLandingPage(app::AppContext &context,
                                 const QJsonObject &fields,
                                 QWidget *parent)
    : app::Page(context, parent), m_fields(fields)
{
    setContent(new Spinner);
}

void AuthLandingPage::pageShown()
{
    if (!hasSignInFields(m_fields)) {
        // A link without its fields signs nobody in.
        setContent(nullptr);
        showMessage(state::MessageType::Error,
                    t(QStringLiteral("error.incompleteLink")),
                    app::routes::home.path());
        return;
    }
    // Nothing of an earlier sign-in may be sent for this account.
    m_context.tokens.forgetAccessToken();
    m_context.tokens.setRefreshToken(m_fields.value(QStringLiteral("refreshToken")).toString());
    m_context.store.dispatch(state::actions::changeMode(state::Mode::Graduated));
    m_context.store.dispatch(state::actions::changeUser(linkPrincipal(m_fields)));
    // The guard has usually moved on already.
    if (m_context.router.path() != app::routes::exercises.path())
        m_context.router.navigate(app::routes::exercises);
}

} // namespace lumivo::accounts
