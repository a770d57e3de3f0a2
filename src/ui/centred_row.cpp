#include "centred_row.h"

#include <QHBoxLayout>

namespace lumivo::ui {

QWidget *centredRow(QWidget *child)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(child);
    layout->addStretch();
    return row;
}

} // namespace lumivo::ui
