#include "field_frame.h"

#include "decoration.h"
#include "metrics.h"
#include "theme.h"

#include <QEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPainter>

namespace lumivo::ui {

using namespace metrics;

namespace {

// Hidden text as small bullets of the text font; the platform's default mask character
// comes from a fallback font and stands out larger than the letters.
class FieldStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint,
                  const QStyleOption *option,
                  const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *fieldStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new FieldStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

void styleBareLineEdit(QLineEdit *edit)
{
    edit->setStyle(fieldStyle());
    const Palette &theme = Theme::instance().palette;
    edit->setFrame(false);
    edit->setFont(Theme::font(TextStyle::Body1));
    edit->setTextMargins(0, 0, 0, 0);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, theme.text);
    // Grey 600 and grey 700: the nearest palette greys that read 4.5 : 1 on the field's white
    // and on the grey 200 of a disabled field (grey 500 read 2.7 : 1, "disabled" 1.8 : 1).
    palette.setColor(QPalette::PlaceholderText, theme.grey600);
    palette.setColor(QPalette::Disabled, QPalette::Text, theme.grey700);
    edit->setPalette(palette);
    edit->setAutoFillBackground(false);
}

FieldFrame::FieldFrame(QLineEdit *edit, int radius, QWidget *parent)
    : QWidget(parent)
    , m_edit(edit)
    , m_radius(radius)
    , m_fill(Qt::transparent)
    , m_ring(radius == kFieldRadius)
{
    edit->setParent(this);
    edit->installEventFilter(this);
    setCursor(Qt::IBeamCursor);
    if (m_ring) {
        auto *decoration = new BoxDecoration(this);
        decoration->setRadius(radius);
        decoration->setRing(kFocusRing,
                            withAlpha(Theme::instance().palette.blue100, kFocusRingOpacity));
    }
}

void FieldFrame::setFilled(const QColor &colour)
{
    if (m_fill == colour)
        return;
    m_fill = colour;
    update();
}

bool FieldFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        if (BoxDecoration *decoration = BoxDecoration::of(this))
            decoration->setRingVisible(m_focused);
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void FieldFrame::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_focused && m_ring ? palette.blue200 : palette.grey200, 1));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(box, m_radius - 0.5, m_radius - 0.5);
}

void FieldFrame::mousePressEvent(QMouseEvent *)
{
    // A click on the padding focuses the field, as a click on an input box does.
    m_edit->setFocus(Qt::MouseFocusReason);
}

} // namespace lumivo::ui
