#include "setting_row.h"

#include "metrics.h"
#include "styled_label.h"

#include <QHBoxLayout>

namespace lumivo::ui {

using namespace metrics;

SettingRow::SettingRow(const QString &title, QWidget *control, QWidget *parent)
    : QWidget(parent), m_title(new StyledLabel(TextStyle::Body1, title)), m_control(control)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, kSettingTop, 0, 0);
    row->setSpacing(kSettingGap);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    if (control) {
        row->addWidget(control, 0, Qt::AlignVCenter);
        nameControl(title);
    }
}

void SettingRow::nameControl(const QString &title)
{
    // A screen reader says what the control sets, also on the field that takes its focus.
    for (QWidget *control = m_control; control; control = control->focusProxy())
        control->setAccessibleName(title);
}

void SettingRow::setTitle(const QString &title)
{
    m_title->setText(title);
    nameControl(title);
}

} // namespace lumivo::ui
