#include "host_services.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace lumivo::app {

bool isAllowedExternalLink(const QString &link)
{
    static const QRegularExpression pattern(
        QStringLiteral("^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(link).hasMatch();
}

bool DesktopHostServices::openExternalLink(const QString &link)
{
    if (!isAllowedExternalLink(link)) {
        qWarning("Refused to open a link outside the allowed kinds");
        return false;
    }
    return QDesktopServices::openUrl(QUrl(link));
}

} // namespace lumivo::app
