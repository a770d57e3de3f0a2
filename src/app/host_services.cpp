#include "host_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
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

QString DesktopHostServices::chooseSaveFile(const QString &proposedPath,
                                            const QString &filterName,
                                            const QString &suffix)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(filterName, suffix));
    dialog.setDefaultSuffix(suffix);
    // Opened in the proposed folder with the proposed name: a full path given to selectFile
    // alone leaves the dialog in the working folder.
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace lumivo::app
