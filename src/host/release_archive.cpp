/*
 * Checks a tar member listing before anything is unpacked. Each member is refused if its path is
 * absolute or if any of its components is "..", and the first such member ends the check with an
 * error that names it, cut to 200 characters. The same pass looks for bin/LumivoMemory and records
 * how many leading components come before it. A listing without the program gets an error.
 */
#include "release_archive.h"

#include <QRegularExpression>

namespace lumivo::host {

ArchiveLayout inspectArchiveListing(const QStringList &members)
{
    ArchiveLayout layout;
    bool programFound = false;
    // Split into components, so the program is matched as the list ["bin", "LumivoMemory"].
    const QStringList program = QString::fromLatin1(kReleaseProgram).split(QLatin1Char('/'));
    for (const QString &member : members) {
        if (member.isEmpty())
            continue;
        // Any second character ':' counts as a drive letter, so "C:x" is refused just like "/x".
        if (member.startsWith(QLatin1Char('/')) || member.startsWith(QLatin1Char('\\'))
            || (member.size() > 1 && member.at(1) == QLatin1Char(':'))) {
            layout.error = QStringLiteral("the archive has a member with an absolute path: %1")
                               .arg(member.left(200));
            return layout;
        }
        // With SkipEmptyParts, "bin//LumivoMemory/" still splits into the two program parts.
        const QStringList parts
            = member.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
        if (parts.contains(QLatin1String(".."))) {
            layout.error = QStringLiteral("the archive has a member that leaves its folder: %1")
                               .arg(member.left(200));
            return layout;
        }
        // "bin/LumivoMemory" or "<top>/bin/LumivoMemory", each part possibly after "./".
        QStringList named = parts;
        // Leading "." parts are counted into leadingFolders: "./bin/LumivoMemory" gives 1.
        qsizetype dots = 0;
        while (dots < named.size() && named.at(dots) == QLatin1String("."))
            ++dots;
        named = named.mid(dots);
        if (named == program) {
            programFound = true;
            layout.leadingFolders = int(dots);
        } else if (named.size() == program.size() + 1 && named.mid(1) == program && !programFound) {
            programFound = true;
            layout.leadingFolders = int(dots) + 1;
        }
    }
    // The loop never stops at the program, so a bad member listed after it is still refused.
    if (!programFound)
        layout.error
            = QStringLiteral("the archive holds no %1").arg(QLatin1String(kReleaseProgram));
    return layout;
}

} // namespace lumivo::host
