#include "languages.h"

namespace lumivo::state {

const QStringList &interfaceLanguages()
{
    static const QStringList codes{QStringLiteral("mn-mn"), QStringLiteral("en-us"),
                                   QStringLiteral("kk-mn")};
    return codes;
}

bool isInterfaceLanguage(const QString &code)
{
    return interfaceLanguages().contains(code);
}

} // namespace lumivo::state
