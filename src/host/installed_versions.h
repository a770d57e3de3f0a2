#pragma once

// The versions the self-update has put in the per-user install folder, and the step at start
// that keeps an older copy of the program (a system package, a copy in another folder) from
// running while a newer one is installed there:
//
//     <install root>/versions/<version>/bin/LumivoMemory
//     <install root>/current -> versions/<version>
//
// Not on Windows, where the installer replaces the program itself.

#include "semantic_version.h"

#include <QString>

#include <optional>

namespace lumivo::host {

// The version "current" points at, when it is a link to versions/<semantic version>.
std::optional<SemanticVersion> currentInstalledVersion(const QString &installRoot);

// The program to run instead of this one: current/bin/LumivoMemory when it is newer than the
// running version, can be started, and this program is not itself one of the installed versions.
// Empty when this program should go on.
QString newerInstalledProgram(const QString &installRoot,
                              const QString &runningVersion,
                              const QString &runningProgram);

// Removes what an update cut short (by a crash or a power cut) left in the install folder: a
// download (.download-*), a link that was to replace "current" (.current-*) and a half-unpacked
// version (versions/.unpack-*). Nothing else is touched.
void removeLeftovers(const QString &installRoot);

// Replaces this process by `program` with the same arguments after the first. Returns only
// when that fails, with the reason for the log.
QString runInstead(const QString &program, int argc, char **argv);

} // namespace lumivo::host
