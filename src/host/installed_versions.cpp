#include "installed_versions.h"

#include "release_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace lumivo::host {

std::optional<SemanticVersion> currentInstalledVersion(const QString &installRoot)
{
    const QFileInfo current(installRoot + QStringLiteral("/current"));
    const QString versions
        = QFileInfo(installRoot + QStringLiteral("/versions")).canonicalFilePath();
    const QString target = current.canonicalFilePath();
    if (!current.isSymLink() || versions.isEmpty() || target.isEmpty())
        return std::nullopt;
    const QFileInfo folder(target);
    if (folder.absolutePath() != versions)
        return std::nullopt;
    const VersionParse parse = parseSemanticVersion(folder.fileName());
    return parse.ok() ? parse.version : std::nullopt;
}

QString newerInstalledProgram(const QString &installRoot,
                              const QString &runningVersion,
                              const QString &runningProgram)
{
    const VersionParse running = parseSemanticVersion(runningVersion);
    const std::optional<SemanticVersion> installed = currentInstalledVersion(installRoot);
    if (!running.ok() || !installed || *installed <= *running.version)
        return {};
    // A program in the versions folder is one the update installed; after the next install it
    // restarts into "current" itself.
    const QString versions
        = QFileInfo(installRoot + QStringLiteral("/versions")).canonicalFilePath();
    const QString self = QFileInfo(runningProgram).canonicalFilePath();
    if (self.isEmpty() || self.startsWith(versions + QLatin1Char('/')))
        return {};
    const QString program
        = installRoot + QStringLiteral("/current/") + QLatin1String(kReleaseProgram);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? program : QString();
}

void removeLeftovers(const QString &installRoot)
{
    const QDir root(installRoot);
    const QDir::Filters any = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry :
         root.entryInfoList({QStringLiteral(".download-*"), QStringLiteral(".current-*")}, any)) {
        if (entry.isDir() && !entry.isSymLink())
            continue;
        QFile::remove(entry.filePath());
    }
    const QDir versions(root.filePath(QStringLiteral("versions")));
    for (const QFileInfo &entry : versions.entryInfoList({QStringLiteral(".unpack-*")}, any)) {
        if (entry.isSymLink())
            QFile::remove(entry.filePath());
        else if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
    }
}

QString runInstead(const QString &program, int argc, char **argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(program);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QStringLiteral("not done on this system");
#else
    const QByteArray path = QFile::encodeName(program);
    std::vector<char *> arguments;
    arguments.push_back(const_cast<char *>(path.constData()));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execv(path.constData(), arguments.data());
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

} // namespace lumivo::host
