#include "worksheet_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

namespace lumivo::worksheets {

namespace {

SaveFailure failure(SaveFailure::Kind kind, const QString &detail)
{
    return {kind, detail};
}

// What the system said about the failed write, read from errno before anything else runs.
SaveFailure::Kind systemReason(int error, const QFileDevice &file)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return SaveFailure::Kind::Denied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SaveFailure::Kind::Full;
    case EROFS:
        return SaveFailure::Kind::ReadOnly;
    default:
        return file.error() == QFileDevice::PermissionsError ? SaveFailure::Kind::Denied
                                                             : SaveFailure::Kind::Failed;
    }
}

} // namespace

QString reasonKey(SaveFailure::Kind kind)
{
    switch (kind) {
    case SaveFailure::Kind::NoName:
        return QStringLiteral("print.saveNoName");
    case SaveFailure::Kind::NoFolder:
        return QStringLiteral("print.saveNoFolder");
    case SaveFailure::Kind::IsFolder:
        return QStringLiteral("print.saveIsFolder");
    case SaveFailure::Kind::Denied:
        return QStringLiteral("print.saveDenied");
    case SaveFailure::Kind::Full:
        return QStringLiteral("print.saveFull");
    case SaveFailure::Kind::ReadOnly:
        return QStringLiteral("print.saveReadOnly");
    case SaveFailure::Kind::Failed:
        break;
    }
    return QStringLiteral("print.saveFailed");
}

std::optional<SaveFailure> unusableTarget(const QString &path)
{
    const QFileInfo target(path);
    if (path.isEmpty())
        return failure(SaveFailure::Kind::NoName, QStringLiteral("No file name was given."));
    if (!target.absoluteDir().exists())
        return failure(SaveFailure::Kind::NoFolder,
                       QStringLiteral("The folder %1 does not exist.")
                           .arg(QDir::toNativeSeparators(target.absolutePath())));
    if (target.isDir())
        return failure(SaveFailure::Kind::IsFolder,
                       QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(path)));
    return std::nullopt;
}

std::optional<SaveFailure> saveWorksheet(const QString &path, const QByteArray &pdf)
{
    if (std::optional<SaveFailure> unusable = unusableTarget(path))
        return unusable;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        return failure(systemReason(error, file),
                       QStringLiteral("%1 cannot be written: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    errno = 0;
    if (file.write(pdf) != pdf.size() || !file.commit()) {
        const int error = errno;
        return failure(systemReason(error, file),
                       QStringLiteral("%1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return std::nullopt;
}

QString existingFolder(const QStringList &candidates)
{
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return candidates.isEmpty() ? QString() : candidates.constLast();
}

QString proposedSaveFolder()
{
    return existingFolder({QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           QDir::homePath()});
}

} // namespace lumivo::worksheets
