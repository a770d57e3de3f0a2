#include "unit_input.h"

#include "field_frame.h"
#include "metrics.h"
#include "styled_label.h"
#include "text_painter.h"
#include "theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace lumivo::ui {

using namespace metrics;

namespace {

// Shows its text cut with an ellipsis while not being edited.
class ElidingLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QFontMetricsF metrics(font());
        if (hasFocus() || metrics.horizontalAdvance(text()) <= width()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(rect(),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text(), Qt::ElideRight, width()));
    }
};

} // namespace

UnitInput::UnitInput(const QString &unit, QWidget *parent)
    : QWidget(parent), m_edit(new ElidingLineEdit), m_unit(new StyledLabel(TextStyle::Body1, unit))
{
    styleBareLineEdit(m_edit);
    m_edit->setFixedHeight(kUnitFieldHeight);
    m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_frame = new FieldFrame(m_edit, kUnitInputRadius);
    auto *row = new QHBoxLayout(m_frame);
    row->setContentsMargins(kUnitInputPadH + 1, 1, kUnitInputPadH + 1, 1);
    row->setSpacing(kUnitGap);
    row->addWidget(m_edit, 1);
    m_unit->setParent(m_frame);
    row->addWidget(m_unit);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    setFixedWidth(kUnitInputWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusProxy(m_edit);
}

QString UnitInput::text() const
{
    return m_edit->text();
}

void UnitInput::setText(const QString &text)
{
    m_edit->setText(text);
}

void UnitInput::setUnit(const QString &unit)
{
    m_unit->setText(unit);
}

void UnitInput::setInputWidth(int width)
{
    setFixedWidth(width > 0 ? width : kUnitInputWidth);
}

void UnitInput::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_frame->setFilled(isEnabled() ? QColor(Qt::transparent)
                                       : Theme::instance().palette.grey200);
    QWidget::changeEvent(event);
}

} // namespace lumivo::ui
