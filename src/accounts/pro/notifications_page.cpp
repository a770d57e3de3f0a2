#include "notifications_page.h"

#include "pro_logic.h"

#include "net/api_client.h"
#include "state/views.h"
#include "ui/accessibility.h"
#include "ui/app_dialog.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/empty_state.h"
#include "ui/focusable.h"
#include "ui/icons.h"
#include "ui/loading_overlay.h"
#include "ui/page_frame.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace lumivo::accounts {

namespace {
constexpr int kPanelWidth = 600;
constexpr int kListMaxHeight = 500;
constexpr int kCircle = 44;
constexpr int kBellSize = 20;
constexpr int kRowPadV = 12;
constexpr int kRowPadH = 16;
constexpr int kTextGap = 16;
constexpr int kDeleteSize = 20;
constexpr int kDeleteHit = 36;
constexpr int kRowRadius = 8;
constexpr int kDialogPadding = 24;
constexpr int kDialogGap = 12;
} // namespace

NoticeRow::NoticeRow(const QJsonObject &notice, QWidget *parent)
    : QWidget(parent)
    , m_notice(notice)
    , m_date(localDateOf(notice.value(QStringLiteral("createdAt")).toString()))
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui::setAccessibleRole(this, QAccessible::Button);
    ui::makeFocusable(this, kRingRadius, [this] { Q_EMIT opened(); }, kRingInset);
    setAccessibleName(notice.value(QStringLiteral("title")).toString());
    setAccessibleDescription(m_date);
}

void NoticeRow::keyPressEvent(QKeyEvent *event)
{
    // The painted × by keyboard.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        Q_EMIT deleteRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize NoticeRow::sizeHint() const
{
    const int text
        = qCeil(ui::lineHeight(ui::TextStyle::Subtitle1) + ui::lineHeight(ui::TextStyle::Caption));
    return {kPanelWidth, qMax(kCircle, text) + 2 * kRowPadV};
}

QRect NoticeRow::deleteRect() const
{
    return QRect(
        width() - kRowPadH - kDeleteHit, (height() - kDeleteHit) / 2, kDeleteHit, kDeleteHit);
}

void NoticeRow::paintEvent(QPaintEvent *)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_notice.value(QStringLiteral("read")).toBool()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.grey100);
        painter.drawRoundedRect(rect(), kRowRadius, kRowRadius);
        // The ring stands inside the row, where this ground would cover the one beneath.
        if (ui::showsFocusRing(this))
            ui::paintFocusRing(painter, QRectF(rect()) - kRingInset, kRingRadius);
    }
    const QRectF circle(kRowPadH, (height() - kCircle) / 2.0, kCircle, kCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.grey500);
    painter.drawEllipse(circle);
    ui::paintIcon(painter,
                  ui::IconKind::Bell,
                  QRectF(circle.center() - QPointF(kBellSize / 2.0, kBellSize / 2.0),
                         QSizeF(kBellSize, kBellSize)),
                  palette.white);

    const qreal textLeft = circle.right() + kTextGap;
    const qreal textWidth = deleteRect().left() - kTextGap - textLeft;
    const qreal titleHeight = ui::lineHeight(ui::TextStyle::Subtitle1);
    const qreal dateHeight = ui::lineHeight(ui::TextStyle::Caption);
    const qreal top = (height() - titleHeight - dateHeight) / 2;
    ui::TextOptions elided;
    elided.elide = true;
    ui::paintText(painter,
                  QRectF(textLeft, top, textWidth, titleHeight),
                  ui::TextStyle::Subtitle1,
                  m_notice.value(QStringLiteral("title")).toString(),
                  palette.text,
                  elided);
    ui::paintText(painter,
                  QRectF(textLeft, top + titleHeight, textWidth, dateHeight),
                  ui::TextStyle::Caption,
                  m_date,
                  palette.grey600,
                  elided);

    const QRect hit = deleteRect();
    ui::paintIcon(painter,
                 ui::IconKind::Trash,
                 QRectF(hit.center().x() - kDeleteSize / 2.0 + 0.5,
                        hit.center().y() - kDeleteSize / 2.0 + 0.5,
                        kDeleteSize,
                        kDeleteSize),
                 palette.errorDark);
}

void NoticeRow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void NoticeRow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void NoticeRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (deleteRect().contains(event->position().toPoint()))
        Q_EMIT deleteRequested();
    else
        Q_EMIT opened();
}

NotificationsPage::NotificationsPage(app::AppContext &context, QWidget *parent)
    : app::Page(context, parent), m_deleting(new app::Submission(context, this))
{
    makeHeader(QStringLiteral("notifications"), app::routes::profile);

    auto *content = new QWidget;
    m_stack = new QStackedLayout(content);
    m_emptyState = new ui::EmptyState(ui::IconKind::Bell, t(QStringLiteral("noNotification")));
    m_emptyState->setObjectName(QStringLiteral("emptyState"));

    auto *panel = makePanel(kPanelWidth);
    QVBoxLayout *panelColumn = panel->column();
    auto *list = new QWidget;
    m_listColumn = new QVBoxLayout(list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    auto *scroll = new ui::ScrollArea;
    scroll->setContent(list);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setObjectName(QStringLiteral("noticeScroll"));
    panelColumn->addWidget(scroll);
    m_listPanel = new QWidget;
    auto *centre = new QVBoxLayout(m_listPanel);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(panel, 0, Qt::AlignCenter);

    auto *blank = new QWidget; // the card stays empty while nothing has come
    m_stack->addWidget(blank);
    m_stack->addWidget(m_emptyState);
    m_stack->addWidget(m_listPanel);
    setContent(content);

    // The notice itself.
    m_noticeDialog = new ui::AppDialog(this);
    m_noticeDialog->setObjectName(QStringLiteral("noticeDialog"));
    auto *dialogContent = new QWidget;
    auto *dialogColumn = new QVBoxLayout(dialogContent);
    dialogColumn->setContentsMargins(
        kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding);
    dialogColumn->setSpacing(kDialogGap);
    m_dialogTitle = new ui::StyledLabel(ui::TextStyle::H4);
    m_dialogTitle->setWordWrap(true);
    m_dialogDate = new ui::StyledLabel(ui::TextStyle::Caption);
    m_dialogDate->setColour(ui::Theme::instance().palette.grey600);
    m_dialogBody = new ui::StyledLabel(ui::TextStyle::Body1);
    m_dialogBody->setWordWrap(true);
    m_dialogBody->setObjectName(QStringLiteral("noticeBody"));
    auto *close = new ui::BigButton(t(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("closeNotice"));
    connect(close, &ui::BigButton::clicked, m_noticeDialog, &ui::AppDialog::close);
    dialogColumn->addWidget(m_dialogTitle);
    dialogColumn->addWidget(m_dialogDate);
    dialogColumn->addWidget(m_dialogBody);
    dialogColumn->addSpacing(kDialogGap);
    dialogColumn->addWidget(close, 0, Qt::AlignHCenter);
    m_noticeDialog->setContent(dialogContent);

    m_confirm = new ui::ConfirmDialog(context.translator, this);
    m_deleting->showBusyOn(m_confirm->yesButton());
    m_confirm->setObjectName(QStringLiteral("deleteDialog"));
    m_confirm->setTitle(t(QStringLiteral("deleteNotification")));
    m_confirm->setText(t(QStringLiteral("confirmDeleteNotification")));
    connect(m_confirm, &ui::ConfirmDialog::cancelled, m_confirm, &ui::AppDialog::close);
    connect(m_confirm, &ui::ConfirmDialog::confirmed, this, &NotificationsPage::deleteChosen);

    m_overlay = new ui::LoadingOverlay(this);
    m_overlay->hide();
}

void NotificationsPage::pageShown()
{
    fetch(false);
}

bool NotificationsPage::isLoading() const
{
    return m_overlay->isVisibleTo(this);
}

void NotificationsPage::fetch(bool fromServer)
{
    const state::UserView user(m_context.store.state());
    const QJsonObject variables{
        {QStringLiteral("userId"), user.record().value(QStringLiteral("id"))}};
    if (!fromServer)
        m_overlay->show();
    const auto policy = fromServer ? std::optional(net::FetchPolicy::NetworkOnly) : std::nullopt;
    m_context.api.run(
        net::Operation::Notifications,
        variables,
        this,
        [this](const net::ApiResult &result) {
            m_overlay->hide();
            // A list that cannot be fetched leaves the card as it is (the client shows a
            // transport failure itself).
            if (result.ok())
                showList(result.data.value(QStringLiteral("notifications")).toArray());
        },
        policy);
}

void NotificationsPage::showList(const QJsonArray &notices)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const QJsonValue &value : notices) {
        auto *row = new NoticeRow(value.toObject());
        row->setObjectName(QStringLiteral("notice%1").arg(m_rows.size()));
        connect(row, &NoticeRow::opened, this, [this, row] { openNotice(row->notice()); });
        connect(
            row, &NoticeRow::deleteRequested, this, [this, row] { askToDelete(row->notice()); });
        m_listColumn->addWidget(row);
        m_rows.append(row);
    }
    // The list scrolls once it is taller than 500 px.
    int height = 0;
    for (NoticeRow *row : std::as_const(m_rows))
        height += row->sizeHint().height();
    if (auto *scroll = m_listPanel->findChild<ui::ScrollArea *>())
        scroll->setFixedHeight(qMin(height, kListMaxHeight));
    m_stack->setCurrentWidget(m_rows.isEmpty() ? m_emptyState : m_listPanel);
}

void NotificationsPage::openNotice(const QJsonObject &notice)
{
    m_dialogTitle->setText(notice.value(QStringLiteral("title")).toString());
    m_dialogDate->setText(localDateOf(notice.value(QStringLiteral("createdAt")).toString()));
    m_dialogBody->setText(notice.value(QStringLiteral("body")).toString());
    // Wrapped texts get the height they need at the dialog's width before it is laid out.
    const int inner = m_noticeDialog->dialogWidth() - 2 * kDialogPadding;
    for (ui::StyledLabel *label : {m_dialogTitle, m_dialogBody})
        label->setFixedHeight(label->heightForWidth(inner));
    m_noticeDialog->open();
    // Marked read on the server; the list keeps its look until it is next fetched.
    m_context.api.run(net::Operation::ReadNotification,
                       {{QStringLiteral("notificationId"), notice.value(QStringLiteral("id"))}},
                       this,
                       [](const net::ApiResult &) {});
}

void NotificationsPage::askToDelete(const QJsonObject &notice)
{
    m_chosenId = notice.value(QStringLiteral("id"));
    m_confirm->open();
}

void NotificationsPage::deleteChosen()
{
    // A failure keeps the dialog open and the notice in the list.
    m_deleting->run(net::Operation::DeleteNotification,
                    {{QStringLiteral("notificationId"), m_chosenId}},
                    [this](const QJsonObject &) {
                        fetch(true);
                        m_confirm->close();
                    });
}

} // namespace lumivo::accounts
