#include "select_popup.h"

#include "accessibility.h"
#include "host_window.h"
#include "key_dispatcher.h"
#include "metrics.h"
#include "scroll_area.h"
#include "select_box.h"
#include "select_geometry.h"
#include "text_painter.h"
#include "theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

namespace {

int optionHeight()
{
    return 2 * kOptionPad + qCeil(lineHeight(TextStyle::Body1));
}

// The white list box.
class ListFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Palette &palette = Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.grey200, 1));
        painter.setBrush(palette.white);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kListRadius - 0.5, kListRadius - 0.5);
    }
};

} // namespace

// The options, one under the other, each 4 px padded with 4 px corners.
class SelectOptionsView : public QWidget
{
public:
    SelectOptionsView(SelectPopup *popup, SelectBox *box) : m_popup(popup), m_box(box)
    {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

    int highlighted = -1;

    QSize sizeHint() const override
    {
        int width = 0;
        for (const SelectOption &option : m_box->options())
            width = std::max(width, textSizeHint(TextStyle::Body1, option.label).width());
        return {width + 2 * kOptionPad, optionHeight() * int(m_box->options().size())};
    }

    QRect rowRect(int index) const { return {0, index * optionHeight(), width(), optionHeight()}; }

    int rowAt(const QPoint &pos) const
    {
        const int row = pos.y() / optionHeight();
        return pos.y() >= 0 && row < m_box->options().size() ? row : -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Palette &palette = Theme::instance().palette;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QList<SelectOption> &options = m_box->options();
        for (int i = 0; i < options.size(); ++i) {
            const QRect row = rowRect(i);
            if (i == highlighted) {
                const bool selected = i == m_box->currentIndex();
                QPainterPath path;
                path.addRoundedRect(row, kOptionRadius, kOptionRadius);
                painter.fillPath(path, selected ? palette.grey200 : palette.grey100);
            }
            TextOptions text;
            text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            text.elide = true;
            paintText(painter,
                      QRectF(row).adjusted(kOptionPad, 0, -kOptionPad, 0),
                      TextStyle::Body1,
                      options.at(i).label,
                      palette.text,
                      text);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0)
            m_popup->setHighlighted(row);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int row = rowAt(event->position().toPoint());
        if (row >= 0)
            m_popup->choose(row);
    }

    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    SelectPopup *m_popup;
    SelectBox *m_box;
};

SelectPopup::SelectPopup(SelectBox *box)
    : QWidget(hostWindow(box))
    , m_box(box)
    , m_list(new ListFrame(this))
    , m_scroll(new ScrollArea(m_list))
    , m_view(new SelectOptionsView(this, box))
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QVBoxLayout(m_list);
    layout->setContentsMargins(kListPad + 1, kListPad + 1, kListPad + 1, kListPad + 1);
    layout->addWidget(m_scroll);
    m_scroll->setWidget(m_view);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    hide();
}

void SelectPopup::open()
{
    m_view->highlighted = std::max(0, m_box->currentIndex());
    place();
    show();
    raise();
    setHighlighted(m_view->highlighted);
    if (!m_keyHandler) {
        m_keyHandler
            = KeyDispatcher::instance().add(this, KeyDispatcher::Popup, [this](QKeyEvent *event) {
                  return isVisible() && handleKey(event);
              });
    }
}

int SelectPopup::highlighted() const
{
    return m_view->highlighted;
}

void SelectPopup::setHighlighted(int index)
{
    const int count = int(m_box->options().size());
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (m_view->highlighted != index) {
        m_view->highlighted = index;
        m_view->update();
    }
    announceValue(m_box);
    const QRect row = m_view->rowRect(index);
    m_scroll->ensureVisible(row.center().x(), row.center().y(), 0, row.height() / 2);
}

QRect SelectPopup::optionRect(int index) const
{
    const QRect row = m_view->rowRect(index);
    return QRect(m_view->mapTo(this, row.topLeft()), row.size());
}

void SelectPopup::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    setGeometry(host->rect());
    const QRect box = mapToHost(m_box, m_box->rect());
    const int frame = 2 * (kListPad + 1);
    const QSize content = m_view->sizeHint() + QSize(frame, frame);
    ListPlacement placed = placeList(box, content, host->size());
    // A list that scrolls keeps its widest option clear of the scroll bar.
    const int bar = placed.scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    if (bar)
        placed = placeList(box, content + QSize(bar, 0), host->size());
    m_list->setGeometry(placed.rect);
    m_view->setFixedWidth(placed.rect.width() - frame - bar);
    m_view->setFixedHeight(m_view->sizeHint().height());
}

bool SelectPopup::handleKey(QKeyEvent *event)
{
    const int count = int(m_box->options().size());
    switch (event->key()) {
    case Qt::Key_Down:
        setHighlighted(highlighted() + 1);
        return true;
    case Qt::Key_Up:
        setHighlighted(highlighted() - 1);
        return true;
    case Qt::Key_Home:
        setHighlighted(0);
        return true;
    case Qt::Key_End:
        setHighlighted(count - 1);
        return true;
    case Qt::Key_PageDown:
        setHighlighted(highlighted() + 5);
        return true;
    case Qt::Key_PageUp:
        setHighlighted(highlighted() - 5);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose(highlighted());
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
        m_box->closePopup();
        m_box->setFocus(Qt::PopupFocusReason);
        return true;
    default:
        return false;
    }
}

void SelectPopup::choose(int index)
{
    m_box->choose(index);
}

void SelectPopup::mousePressEvent(QMouseEvent *event)
{
    // A click beside the list closes it without a change; the click itself is used up.
    if (!m_list->geometry().contains(event->position().toPoint()))
        m_box->closePopup();
    event->accept();
}

bool SelectPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivo::ui
