#include "student_card.h"

#include "state/views.h"
#include "ui/accessibility.h"
#include "ui/decoration.h"
#include "ui/focusable.h"
#include "ui/hover_grow.h"
#include "ui/icons.h"
#include "ui/picture_view.h"
#include "ui/raised_panel.h"
#include "ui/round_icon_button.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivo::accounts {

using namespace card;

namespace {
constexpr int kNameTop = 8; // under the avatar
constexpr int kPillGap = 8; // between the names and the pill
constexpr int kPillPadH = 12;
constexpr int kPillPadV = 2;
constexpr int kSidePad = 12;
constexpr int kDeleteIcon = 12;
constexpr int kDashWidth = 2;
constexpr int kDashLength = 4;
constexpr int kPlusSize = 32;
constexpr int kPlusGap = 12;

QRectF panelRect(const QWidget *widget)
{
    return QRectF(0, kAvatar / 2.0, widget->width(), widget->height() - kAvatar / 2.0);
}
} // namespace

StudentCard::StudentCard(const QJsonObject &student, const QString &codeLabel, QWidget *parent)
    : QWidget(parent), m_student(student)
{
    const auto &palette = ui::Theme::instance().palette;
    const auto &avatars = state::avatarList();
    const std::optional<int> character = state::UserView(student).character();
    const state::AvatarInfo avatar = avatars.value(character.value_or(0));
    m_colour = QColor(avatar.color);
    m_avatar = avatar.picture;
    m_codeText
        = codeLabel + QStringLiteral(": ") + student.value(QStringLiteral("code")).toString();

    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    auto *decoration = new ui::BoxDecoration(this);
    decoration->setElevation(3);
    decoration->setRadius(ui::Theme::kPanelRadius);
    decoration->setBoxMargins(QMarginsF(0, kAvatar / 2.0, 0, 0));

    m_delete = new ui::RoundIconButton(ui::IconKind::Cross, this);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_delete->setDiameter(kDeleteSize);
    m_delete->setIconSize(kDeleteIcon);
    m_delete->setColours(palette.white, m_colour);
    m_delete->move(kWidth - kDeleteInset - kDeleteSize, kAvatar / 2 + kDeleteInset);
    connect(m_delete, &ui::RoundIconButton::clicked, this, &StudentCard::deleteRequested);

    m_grow = new ui::HoverGrow(this);
    // The card paints its own panel: the focus ring of its delete icon goes on it.
    ui::markSurface(this);
    ui::setAccessibleRole(this, QAccessible::Button);
    ui::makeFocusable(this, ui::Theme::kPanelRadius, [this] { Q_EMIT chosen(); });
    setAccessibleDescription(m_codeText);
    const QString name = student.value(QStringLiteral("firstName")).toString() + QLatin1Char(' ')
                         + student.value(QStringLiteral("lastName")).toString();
    setAccessibleName(name.trimmed());
}

void StudentCard::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF panel = panelRect(this);
    ui::paintRaisedBox(painter, panel, ui::Theme::kPanelRadius, m_colour);
    ui::paintPicture(painter, m_avatar, QRectF((width() - kAvatar) / 2.0, 0, kAvatar, kAvatar));

    ui::TextOptions centred;
    centred.alignment = Qt::AlignHCenter | Qt::AlignTop;
    centred.elide = true;
    const qreal textWidth = width() - 2 * kSidePad;
    const qreal line = ui::lineHeight(ui::TextStyle::Subtitle1);
    qreal y = kAvatar + kNameTop;
    const QString lastName = m_student.value(QStringLiteral("lastName")).toString();
    const QString firstName = m_student.value(QStringLiteral("firstName")).toString();
    ui::paintText(painter,
                  QRectF(kSidePad, y, textWidth, line),
                  ui::TextStyle::Subtitle1,
                  lastName,
                  palette.white,
                  centred);
    y += line;
    ui::paintText(painter,
                  QRectF(kSidePad, y, textWidth, line),
                  ui::TextStyle::Subtitle1,
                  firstName,
                  palette.white,
                  centred);
    y += line + kPillGap;

    const QSizeF codeSize = ui::textSize(ui::TextStyle::Subtitle2, m_codeText);
    const qreal pillWidth = qMin(textWidth, codeSize.width() + 2 * kPillPadH);
    const qreal pillHeight = ui::lineHeight(ui::TextStyle::Subtitle2) + 2 * kPillPadV;
    const QRectF pill((width() - pillWidth) / 2, y, pillWidth, pillHeight);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    painter.fillPath(pillPath, palette.grey100);
    ui::TextOptions inPill;
    inPill.alignment = Qt::AlignCenter;
    inPill.elide = true;
    ui::paintText(painter,
                  pill.adjusted(kPillPadH, 0, -kPillPadH, 0),
                  ui::TextStyle::Subtitle2,
                  m_codeText,
                  palette.grey400,
                  inPill);
}

void StudentCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    const QRectF avatar((width() - kAvatar) / 2.0, 0, kAvatar, kAvatar);
    if (panelRect(this).contains(at) || avatar.contains(at))
        Q_EMIT chosen();
}

AddStudentCard::AddStudentCard(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    m_grow = new ui::HoverGrow(this);
    auto *decoration = new ui::BoxDecoration(this);
    decoration->setRadius(ui::Theme::kPanelRadius);
    decoration->setBoxMargins(QMarginsF(0, kAvatar / 2.0, 0, 0));
    ui::setAccessibleRole(this, QAccessible::Button);
    ui::makeFocusable(this, ui::Theme::kPanelRadius, [this] { Q_EMIT clicked(); });
    setAccessibleName(title);
}

void AddStudentCard::paintEvent(QPaintEvent *)
{
    const auto &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    // The card is see-through: while the grown picture is shown above it, the card itself
    // stays empty on screen. The grown picture renders the card through a scaled painter,
    // which is how the two paints are told apart.
    if (m_grow->scale() > 1.0 + 1e-3 && painter.deviceTransform().m11() < 1.0 + 1e-3)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dash(palette.primaryMain, kDashWidth, Qt::DashLine);
    dash.setDashPattern({kDashLength, kDashLength});
    painter.setPen(dash);
    painter.setBrush(Qt::NoBrush);
    const qreal half = kDashWidth / 2.0;
    const QRectF panel = panelRect(this).adjusted(half, half, -half, -half);
    painter.drawRoundedRect(panel, ui::Theme::kPanelRadius - half, ui::Theme::kPanelRadius - half);

    const qreal line = ui::lineHeight(ui::TextStyle::Subtitle1);
    const qreal column = kPlusSize + kPlusGap + line;
    qreal y = panel.center().y() - column / 2;
    ui::paintIcon(painter,
                  ui::IconKind::Plus,
                  QRectF(panel.center().x() - kPlusSize / 2.0, y, kPlusSize, kPlusSize),
                  palette.primaryMain);
    y += kPlusSize + kPlusGap;
    ui::TextOptions centred;
    centred.alignment = Qt::AlignHCenter | Qt::AlignTop;
    centred.elide = true;
    ui::paintText(painter,
                  QRectF(panel.left(), y, panel.width(), line),
                  ui::TextStyle::Subtitle1,
                  m_title,
                  palette.primaryMain,
                  centred);
}

void AddStudentCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && panelRect(this).contains(event->position()))
        Q_EMIT clicked();
}

} // namespace lumivo::accounts
