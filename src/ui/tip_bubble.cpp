#include "tip_bubble.h"

#include "shadow_painter.h"
#include "theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace lumivo::ui {

namespace {
constexpr int kShadowRoom = 14; // the soft shadow's reach around the bubble
constexpr ShadowLayer kShadow{0, 2, 12, 0, 0.18};

QLabel *bubbleLabel(TextStyle style, const QColor &colour)
{
    auto *label = new QLabel;
    label->setFont(Theme::font(style));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setMaximumWidth(TipBubble::kMaxWidth - 2 * TipBubble::kPadding);
    return label;
}

// Shows and hides one target's bubble as the pointer comes and goes.
class TipWatcher : public QObject
{
public:
    TipWatcher(QWidget *target, const QString &heading, const QString &text)
        : QObject(target), m_target(target), m_heading(heading), m_text(text)
    {
        target->setAttribute(Qt::WA_Hover);
        target->installEventFilter(this);
    }
    ~TipWatcher() override { delete m_bubble; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
            if (!m_bubble) {
                m_bubble = new TipBubble(m_target->window());
                m_bubble->setTexts(m_heading, m_text);
            }
            m_bubble->showBeside(m_target);
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            if (m_bubble)
                m_bubble->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_target;
    QString m_heading;
    QString m_text;
    QPointer<TipBubble> m_bubble;
};
} // namespace

TipBubble::TipBubble(QWidget *parent)
    : QWidget(parent)
    , m_heading(bubbleLabel(TextStyle::Subtitle1, Theme::instance().palette.primaryDark))
    , m_text(bubbleLabel(TextStyle::Body2, Theme::instance().palette.primaryDark))
{
    setObjectName(QStringLiteral("tipBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont heading = m_heading->font();
    heading.setBold(true);
    m_heading->setFont(heading);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kShadowRoom + kArrow + kPadding,
                               kShadowRoom + kPadding,
                               kShadowRoom + kPadding,
                               kShadowRoom + kPadding);
    column->setSpacing(4);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_heading);
    column->addWidget(m_text);
}

void TipBubble::setTexts(const QString &heading, const QString &text)
{
    m_heading->setText(heading);
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
    adjustSize();
}

void TipBubble::showBeside(const QWidget *target)
{
    adjustSize();
    const QPoint anchor
        = target->mapTo(parentWidget(), QPoint(target->width(), target->height() / 2));
    move(anchor.x() - kShadowRoom, anchor.y() - height() / 2);
    show();
    raise();
}

void TipBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble
        = QRectF(rect()).adjusted(kShadowRoom + kArrow, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintBoxShadow(painter, bubble, kRadius, kShadow, Qt::black);
    QPainterPath shape;
    shape.addRoundedRect(bubble, kRadius, kRadius);
    const qreal middle = bubble.center().y();
    QPainterPath arrow;
    arrow.moveTo(bubble.left() + 1, middle - kArrow);
    arrow.lineTo(bubble.left() - kArrow, middle);
    arrow.lineTo(bubble.left() + 1, middle + kArrow);
    arrow.closeSubpath();
    painter.fillPath(shape.united(arrow), Qt::white);
}

void attachTip(QWidget *target, const QString &heading, const QString &text)
{
    if (target && !heading.isEmpty())
        new TipWatcher(target, heading, text);
}

} // namespace lumivo::ui
