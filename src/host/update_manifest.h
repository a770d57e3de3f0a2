#pragma once

// The update manifest the release server publishes, and the choice it leads to for this
// program. A manifest reads:
//
//     { "version": "1.2.0", "notes": "...", "pub_date": "2024-05-01T12:00:00Z",
//       "platforms": { "linux-x86_64": { "url": "https://...", "signature": "<base64>",
//                                        "with_elevated_task": false }, ... } }
//
// or carries "url" and "signature" at the top level for every target. The signature is the
// base64 text of a detached signature file (see minisign.h).

#include "semantic_version.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace lumivo::host {

struct AvailableUpdate
{
    SemanticVersion version;
    QString date;  // pub_date as written, may be empty
    QString notes; // may be empty
    QUrl url;      // http or https
    QString signature;
    bool withElevatedTask = false;
};

struct UpdateChoice
{
    enum Kind {
        NotDue, // the manifest's version is not newer than the running one
        Due,    // update holds what to fetch
        Failed, // the manifest cannot be used
    };
    Kind kind = Failed;
    AvailableUpdate update; // when Due
    QString message;        // one line: why not due, or what is wrong
};

// What the manifest means for the running version on the given target. A manifest whose
// version is not newer is not read further: one without an entry for this target is then no
// error.
UpdateChoice
pickUpdate(const QByteArray &manifest, const QString &runningVersion, const QString &targetName);

// "<operating system>-<processor>" as in the manifest, e.g. "linux-x86_64", "windows-x86_64",
// "darwin-aarch64", from QSysInfo's kernel type and processor architecture. Unknown names are
// passed through.
QString targetName(const QString &kernelType, const QString &cpuArchitecture);
QString currentTargetName();

} // namespace lumivo::host
