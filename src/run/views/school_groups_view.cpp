#include "school_groups_view.h"

#include "grid_keys.h"

#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::run {

namespace {
constexpr int kBigDigitPx = 126;
constexpr int kBigWidth = 560;
constexpr int kBigHeight = 260;
constexpr int kGap = 40;
constexpr int kOverviewDigit = 14; // the width of one digit at 16 px
constexpr int kOverviewRow = 28;
constexpr int kOverviewPad = 6;
constexpr qreal kRadius = 12;
} // namespace

SchoolGroupsView::SchoolGroupsView(const QList<int> &digits,
                                   rules::SchoolGroups groups,
                                   QWidget *parent)
    : PhaseView(parent), m_digits(digits), m_groups(groups)
{
    setObjectName(QStringLiteral("schoolGroups"));
}

QString SchoolGroupsView::groupText(int group) const
{
    QString text;
    const int first = m_groups.firstDigit(group);
    for (int i = 0; i < m_groups.digitsIn(group); ++i)
        text.append(QString::number(m_digits.value(first + i)));
    return text;
}

QRect SchoolGroupsView::overviewCell(int group) const
{
    const int perLine = m_groups.groupsPerLine();
    const int cellWidth = m_groups.groupSize * kOverviewDigit + 2 * kOverviewPad;
    return QRect(kBigWidth + kGap + (group % perLine) * (cellWidth + kOverviewPad),
                 (group / perLine) * kOverviewRow,
                 cellWidth,
                 kOverviewRow - 4);
}

QSize SchoolGroupsView::sizeHint() const
{
    const QRect last = overviewCell(std::max(0, m_groups.groupCount() - 1));
    const QRect lineEnd = overviewCell(m_groups.groupsPerLine() - 1);
    return {lineEnd.right() + 1, std::max(kBigHeight, last.bottom() + 1)};
}

void SchoolGroupsView::goTo(int group)
{
    group = std::clamp(group, 0, std::max(0, m_groups.groupCount() - 1));
    if (group == m_group)
        return;
    update(overviewCell(m_group));
    update(overviewCell(group));
    update(QRect(0, 0, kBigWidth, kBigHeight));
    m_group = group;
    Q_EMIT framingChanged();
    Q_EMIT keepInView(overviewCell(group).center());
}

bool SchoolGroupsView::takeKey(QKeyEvent *event)
{
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return false;
    switch (*key) {
    case rules::GridKey::Right:
    case rules::GridKey::Down:
        goTo(m_groups.next(m_group));
        break;
    case rules::GridKey::Left:
    case rules::GridKey::Up:
        goTo(m_groups.previous(m_group));
        break;
    case rules::GridKey::Space:
        goTo(0);
        break;
    }
    return true;
}

void SchoolGroupsView::arrowClicked(SchoolFrame::Arrow which)
{
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        goTo(0);
        break;
    case SchoolFrame::Arrow::Previous:
        goTo(m_groups.previous(m_group));
        break;
    case SchoolFrame::Arrow::Next:
        goTo(m_groups.next(m_group));
        break;
    }
}

void SchoolGroupsView::paintEvent(QPaintEvent *event)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect big(0, 0, kBigWidth, kBigHeight);
    if (event->rect().intersects(big)) {
        QPainterPath card;
        card.addRoundedRect(QRectF(big), kRadius, kRadius);
        painter.fillPath(card, palette.white);
        QFont font = ui::Theme::font(ui::TextStyle::H1);
        font.setPixelSize(kBigDigitPx);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette.primaryMain);
        painter.drawText(big, Qt::AlignCenter, groupText(m_group));
    }
    ui::TextOptions centred;
    centred.alignment = Qt::AlignCenter;
    for (int group = 0; group < m_groups.groupCount(); ++group) {
        const QRect cell = overviewCell(group);
        if (!event->rect().intersects(cell))
            continue;
        const bool current = group == m_group;
        QPainterPath path;
        path.addRoundedRect(QRectF(cell), 4, 4);
        painter.fillPath(path, current ? palette.grey200 : palette.white);
        ui::paintText(painter,
                      QRectF(cell),
                      current ? ui::TextStyle::Subtitle1 : ui::TextStyle::Body1,
                      groupText(group),
                      palette.primaryMain,
                      centred);
    }
}

} // namespace lumivo::run
