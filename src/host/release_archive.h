#pragma once

// What a release archive must look like before it is unpacked: its member names (as
// `tar -tzf` lists them) are all relative, none of them climbs out with "..", and it holds the
// program as bin/LumivoMemory, either at the top or under one top-level folder.

#include <QString>
#include <QStringList>

namespace lumivo::host {

// The program's place inside an unpacked release.
inline constexpr char kReleaseProgram[] = "bin/LumivoMemory";

struct ArchiveLayout
{
    QString error;          // one line, when the archive must not be unpacked
    int leadingFolders = 0; // components to strip so that bin/ is at the top

    bool ok() const { return error.isEmpty(); }
};

ArchiveLayout inspectArchiveListing(const QStringList &members);

} // namespace lumivo::host
