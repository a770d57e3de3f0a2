#pragma once

#include <QWidget>

namespace lumivo::ui {

// A full-width row that holds `child` centred horizontally at its own width.
QWidget *centredRow(QWidget *child);

} // namespace lumivo::ui
