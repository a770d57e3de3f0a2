#include "page_list.h"

#include "ui/link_label.h"
#include "ui/metrics.h"
#include "ui/scroll_area.h"
#include "ui/text_painter.h"
#include "ui/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lumivo::run {

namespace {
constexpr int kButton = 35;
constexpr int kButtonGap = 8;
constexpr qreal kCurrentFillOpacity = 0.35;
} // namespace

PageButton::PageButton(int page, int diameter, QWidget *parent)
    : QWidget(parent), m_page(page), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("page%1").arg(page + 1));
}

void PageButton::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

void PageButton::paintEvent(QPaintEvent *)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_current) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::metrics::withAlpha(palette.blue100, kCurrentFillOpacity));
        painter.drawEllipse(QRectF(rect()));
    }
    ui::TextOptions centred;
    centred.alignment = Qt::AlignCenter;
    ui::paintText(painter,
                  QRectF(rect()),
                  ui::TextStyle::Subtitle2,
                  QString::number(m_page + 1),
                  m_current ? palette.blue300 : palette.grey500,
                  centred);
}

void PageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_page);
}

PageList::PageList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kButtonGap);
    m_column = new QWidget;
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kButtonGap);
    column->setAlignment(Qt::AlignHCenter);
    m_scroll = new ui::ScrollArea;
    m_scroll->setContent(m_column);
    layout->addWidget(m_scroll, 1);
    m_line = new ui::LinkLabel(ui::TextStyle::Subtitle2, QString());
    m_line->setObjectName(QStringLiteral("pageLine"));
    m_line->setAlignment(Qt::AlignCenter);
    connect(m_line, &ui::LinkLabel::clicked, this, &PageList::centreCurrent);
    // At the foot of the side bar, also when a single page needs no list above it.
    layout->addWidget(m_line, 0, Qt::AlignBottom);
}

void PageList::setPages(int count, int current)
{
    count = std::max(0, count);
    current = std::clamp(current, 0, std::max(0, count - 1));
    if (count != m_count) {
        qDeleteAll(m_buttons);
        m_buttons.clear();
        // One page needs no list, only its line.
        if (count > 1) {
            for (int page = 0; page < count; ++page) {
                auto *button = new PageButton(page, kButton);
                connect(button, &PageButton::clicked, this, &PageList::pageChosen);
                m_column->layout()->addWidget(button);
                m_buttons.append(button);
            }
        }
        m_scroll->setVisible(count > 1);
        m_count = count;
    }
    m_current = current;
    for (PageButton *button : std::as_const(m_buttons))
        button->setCurrent(button->page() == current);
    m_line->setText(line());
    // After the layout has placed the buttons.
    QTimer::singleShot(0, this, &PageList::centreCurrent);
}

QString PageList::line() const
{
    return QStringLiteral("%1 / %2").arg(m_count == 0 ? 0 : m_current + 1).arg(m_count);
}

void PageList::centreCurrent()
{
    if (m_current < 0 || m_current >= m_buttons.size())
        return;
    const PageButton *button = m_buttons.at(m_current);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int middle = button->y() + button->height() / 2 - m_scroll->viewport()->height() / 2;
    bar->setValue(std::clamp(middle, bar->minimum(), bar->maximum()));
}

} // namespace lumivo::run
