#pragma once

#include <QString>

class QWidget;

namespace lumivo::shell {

// One line of text centred on a page.
QWidget *makeNotice(const QString &text, const QString &objectName);

} // namespace lumivo::shell
