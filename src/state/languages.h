#pragma once

#include <QStringList>

namespace lumivo::state {

// Interface language codes in picker order; the first is the default.
const QStringList &interfaceLanguages();
bool isInterfaceLanguage(const QString &code);

} // namespace lumivo::state
