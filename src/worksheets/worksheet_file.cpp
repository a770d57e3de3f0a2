#include "worksheet_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivo::worksheets {

QString unusableTarget(const QString &path)
{
    const QFileInfo target(path);
    if (path.isEmpty())
        return QStringLiteral("No file name was given.");
    if (!target.absoluteDir().exists())
        return QStringLiteral("The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(target.absolutePath()));
    if (target.isDir())
        return QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(path));
    return {};
}

QString saveWorksheet(const QString &path, const QByteArray &pdf)
{
    if (const QString unusable = unusableTarget(path); !unusable.isEmpty())
        return unusable;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    if (file.write(pdf) != pdf.size() || !file.commit())
        return QStringLiteral("%1 could not be written: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

} // namespace lumivo::worksheets
