#include "profile_page.h"

#include "state/views.h"
#include "ui/accessibility.h"
#include "ui/app_dialog.h"
#include "ui/assets.h"
#include "ui/big_button.h"
#include "ui/focus_grid.h"
#include "ui/focusable.h"
#include "ui/icons.h"
#include "ui/picture_view.h"
#include "ui/raised_panel.h"
#include "ui/round_avatar.h"
#include "ui/styled_label.h"
#include "ui/text_painter.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 350;
constexpr int kAvatarSize = 70;
constexpr int kAvatarRing = 3;
constexpr int kBandPadding = 24;
constexpr int kBandGap = 8;
constexpr int kChevronSize = 14;
constexpr int kCheckSize = 16;
constexpr int kRowGap = 12;
constexpr int kFooterPadding = 24;
constexpr int kChooserInset = 10; // half the dialog's corner radius

// The primary band at the top of the panel; its top corners follow the panel's.
class ProfileBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = ui::Theme::kPanelRadius;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(rect()), r, r);
        path.addRect(QRectF(0, r, width(), height() - r));
        painter.fillPath(path, ui::Theme::instance().palette.primaryMain);
    }
};
} // namespace

ProfileRow::ProfileRow(const QString &title, const QString &flagAsset, QWidget *parent)
    : QWidget(parent), m_title(title), m_flag(flagAsset)
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_Hover);
    ui::setAccessibleRole(this, QAccessible::Button);
    ui::makeFocusable(this, kRowRingRadius, [this] { Q_EMIT clicked(); }, kRowRingInset);
    setAccessibleName(title);
}

QSize ProfileRow::sizeHint() const
{
    return {kPanelWidth, kHeight};
}

void ProfileRow::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_hovered)
        painter.fillRect(rect(), palette.hoverTint);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), palette.grey100);

    // A flag 30 px wide, its height from the picture.
    auto paintFlag = [&](qreal left) {
        const QSize flag = ui::pictureSize(m_flag);
        if (flag.isEmpty())
            return;
        const qreal flagHeight = qreal(kFlagWidth) * flag.height() / flag.width();
        ui::paintPicture(
            painter, m_flag, QRectF(left, (height() - flagHeight) / 2.0, kFlagWidth, flagHeight));
    };

    qreal left = kPadding;
    qreal right = width() - kPadding;
    if (m_choice) {
        // A choice in a list: its flag first, a check mark when it is the current one.
        if (!m_flag.isEmpty()) {
            paintFlag(left);
            left += kFlagWidth + kRowGap;
        }
        if (m_checked)
            ui::paintIcon(
                painter,
                ui::IconKind::Check,
                QRectF(right - kCheckSize, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize),
                palette.successDark);
        right -= kCheckSize + kRowGap;
    } else {
        ui::paintIcon(
            painter,
            ui::IconKind::ChevronRight,
            QRectF(
                right - kChevronSize, (height() - kChevronSize) / 2.0, kChevronSize, kChevronSize),
            palette.grey300);
        right -= kChevronSize + kRowGap;
        if (!m_flag.isEmpty()) {
            paintFlag(right - kFlagWidth);
            right -= kFlagWidth + kRowGap;
        }
    }
    ui::TextOptions options;
    options.elide = true;
    ui::paintText(painter,
                  QRectF(left, 0, right - left, height()),
                  ui::TextStyle::Body1,
                  m_title,
                  palette.text,
                  options);
}

void ProfileRow::setChoice(bool choice)
{
    m_choice = choice;
    update();
}

void ProfileRow::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
}

void ProfileRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ProfileRow::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void ProfileRow::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

ProfilePage::ProfilePage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent), m_signingOut(new app::Submission(context, this))
{
    const ui::Translator &tr = context.translator;
    const state::Mode mode = state::GeneralView(context.store.state()).mode();
    makeHeader({}, app::routes::exercises);

    auto *panel = new ui::RaisedPanel;
    panel->setNoPadding(true);
    panel->setPanelWidth(kPanelWidth);
    auto *column = panel->column();
    column->addWidget(buildBand());

    auto addRow = [&](const QString &name,
                      const QString &titleKey,
                      const app::Route *target,
                      const QString &flag = {}) {
        auto *row = new ProfileRow(tr.t(titleKey), flag);
        row->setObjectName(name);
        column->addWidget(row);
        if (target)
            connect(row, &ProfileRow::clicked, this, [this, target] {
                m_context.router.navigate(*target);
            });
        return row;
    };
    addRow(QStringLiteral("contactRow"), QStringLiteral("contact.contact"), &app::routes::contact);
    if (mode == state::Mode::Graduated) {
        addRow(QStringLiteral("helpRow"), QStringLiteral("help.help"), &app::routes::proHelp);
        addRow(QStringLiteral("notificationsRow"),
               QStringLiteral("notifications"),
               &app::routes::proNotifications);
    }
    QString flag;
    for (const ui::LanguageInfo &info : ui::languages()) {
        if (info.code == tr.language())
            flag = info.flagAsset;
    }
    ProfileRow *language
        = addRow(QStringLiteral("languageRow"), QStringLiteral("language"), nullptr, flag);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(kFooterPadding, kFooterPadding, kFooterPadding, kFooterPadding);
    const bool student = mode == state::Mode::Student;
    m_footerButton = new ui::BigButton(
        tr.t(student ? QStringLiteral("auth.switchUsers") : QStringLiteral("close")));
    m_footerButton->setObjectName(student ? QStringLiteral("switchUsersButton")
                                          : QStringLiteral("closeButton"));
    footer->addStretch();
    footer->addWidget(m_footerButton);
    footer->addStretch();
    column->addLayout(footer);
    m_signingOut->showBusyOn(m_footerButton);
    connect(m_footerButton,
            &ui::BigButton::clicked,
            this,
            student ? &ProfilePage::switchUsers : &ProfilePage::signOut);

    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch();
    centre->addWidget(panel);
    centre->addStretch();

    setContent(content);

    m_languages = buildLanguageDialog();
    connect(language, &ProfileRow::clicked, m_languages, &ui::AppDialog::open);
}

QWidget *ProfilePage::buildBand()
{
    const auto &palette = ui::Theme::instance().palette;
    const state::UserView user(m_context.store.state());
    auto *band = new ProfileBand;
    band->setObjectName(QStringLiteral("band"));
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(kBandPadding, kBandPadding, kBandPadding, kBandPadding);
    column->setSpacing(kBandGap);
    auto *avatar = new ui::RoundAvatar(state::avatarOf(user.record()), kAvatarSize);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setRing(kAvatarRing);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new ui::StyledLabel(ui::TextStyle::H4, user.fullName());
    name->setObjectName(QStringLiteral("fullName"));
    name->setColour(palette.white);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    column->addWidget(name);
    const QString code = user.record().value(QStringLiteral("code")).toVariant().toString();
    if (!code.isEmpty()) {
        auto *codeLabel = new ui::StyledLabel(ui::TextStyle::Body1,
                                              m_context.translator.t(QStringLiteral("code"))
                                                  + QStringLiteral(": ") + code);
        codeLabel->setObjectName(QStringLiteral("code"));
        codeLabel->setColour(palette.white);
        codeLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(codeLabel);
    }
    return band;
}

ui::AppDialog *ProfilePage::buildLanguageDialog()
{
    auto *dialog = new ui::AppDialog(this);
    dialog->setObjectName(QStringLiteral("languageDialog"));
    // The rows sit straight on the dialog's card, clear of its round corners.
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, kChooserInset, 0, kChooserInset);
    column->setSpacing(0);
    for (const ui::LanguageInfo &info : ui::languages()) {
        auto *row = new ProfileRow(info.name, info.flagAsset);
        row->setChoice(true);
        row->setChecked(info.code == m_context.translator.language());
        if (row->isChecked())
            dialog->setDefaultFocus(row);
        row->setObjectName(QStringLiteral("language-") + info.code);
        const QString code = info.code;
        connect(row, &ProfileRow::clicked, this, [this, code] { chooseLanguage(code); });
        column->addWidget(row);
    }
    new ui::FocusGrid(list); // the arrows move through the languages
    dialog->setContent(list);
    return dialog;
}

void ProfilePage::chooseLanguage(const QString &code)
{
    m_languages->close();
    // The page is built again in the new language.
    m_context.store.dispatch(state::actions::changeLanguage(code));
}

void ProfilePage::switchUsers()
{
    // The student stays on the device with its tokens; nothing goes to the server.
    m_context.store.dispatch(state::actions::logout());
    m_context.router.navigate(app::routes::students);
}

void ProfilePage::signOut()
{
    const state::Mode mode = state::GeneralView(m_context.store.state()).mode();
    auto finish = [this] {
        m_context.store.dispatch(state::actions::logout());
        m_context.router.navigate(app::routes::home);
    };
    if (mode != state::Mode::Teacher && mode != state::Mode::Graduated) {
        finish();
        return;
    }
    m_signingOut->run(
        mode == state::Mode::Teacher ? net::Operation::SoftwareUserLogout
                                     : net::Operation::UserLogout,
        {},
        [finish](const QJsonObject &) { finish(); },
        [this](const net::ApiError &) {
            // A refused sign-in has signed the user out already; otherwise the user stays
            // signed in and the reason is shown like any other server failure.
            if (state::UserView(m_context.store.state()).loggedIn())
                return false;
            m_context.router.navigate(app::routes::home);
            return true;
        },
        net::FetchPolicy::NoCache);
}

} // namespace lumivo::accounts
