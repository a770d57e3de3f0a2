#include "compact_pager.h"

#include "ui/styled_label.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace lumivo::run {

namespace {

constexpr int kHeight = 32;
constexpr int kPadH = 8;
constexpr int kGap = 6;
constexpr int kRadius = 6;

class PagerButton : public QAbstractButton
{
public:
    PagerButton(int page, bool current) : m_current(current)
    {
        setText(QString::number(page + 1));
        setObjectName(QStringLiteral("pager%1").arg(page + 1));
        setCursor(Qt::PointingHandCursor);
        const int width
            = int(std::ceil(ui::textSize(ui::TextStyle::Subtitle2, text()).width())) + 2 * kPadH;
        setFixedSize(std::max(kHeight, width), kHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ui::Palette &palette = ui::Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(m_current ? Qt::NoPen : QPen(palette.grey200, 1));
        painter.setBrush(m_current ? palette.blue200 : palette.white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        ui::TextOptions centred;
        centred.alignment = Qt::AlignCenter;
        ui::paintText(painter,
                      QRectF(rect()),
                      ui::TextStyle::Subtitle2,
                      text(),
                      m_current ? palette.white : palette.primaryMain,
                      centred);
    }

private:
    bool m_current;
};

} // namespace

CompactPager::CompactPager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("compactPager"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kGap);
}

void CompactPager::setPages(int count, int current)
{
    if (count == m_count && current == m_current)
        return;
    m_count = count;
    m_current = current;
    const QList<rules::PagerSlot> slots
        = count > 1 ? rules::compactPager(current, count) : QList<rules::PagerSlot>();
    // Later, not now: the change may come from a click on one of these buttons.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_slots = slots;
    for (const rules::PagerSlot &slot : slots) {
        const int page = slot.page;
        if (slot.isGap()) {
            m_row->addWidget(new ui::StyledLabel(ui::TextStyle::Subtitle2, QStringLiteral("...")));
            continue;
        }
        auto *button = new PagerButton(page, page == current);
        connect(button, &QAbstractButton::clicked, this, [this, page] { Q_EMIT pageChosen(page); });
        m_row->addWidget(button);
    }
    setVisible(!slots.isEmpty());
}

} // namespace lumivo::run
