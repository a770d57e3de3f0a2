#pragma once

// The self-update at start: fetches the update manifest, downloads what it names into the
// install folder, checks the download's signature against the release key and only then
// installs it.
//
// On Linux the download is a release archive (.tar.gz) holding bin/LumivoMemory, possibly under
// one top-level folder. It is unpacked into <install root>/versions/<version>/ and the link
// <install root>/current is switched to it in one step; the two newest versions are kept. On
// Windows the download is an installer, started detached in passive mode.
//
// Every failure is one line in the log, leaves nothing installed and lets the program go on.

#include "update_settings.h"

#include "version.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace lumivo::host {

struct UpdateOutcome
{
    enum Kind {
        NotDue,    // nothing newer, or nothing for this machine
        Installed, // programPath is the new program to restart into
        Failed,    // message says why; nothing was installed
    };
    Kind kind = Failed;
    QString programPath; // when Installed; empty when an installer replaces the program itself
    QString message;     // one line
};

// What the updater takes as given about the running program and the transfers.
struct UpdaterOptions
{
    QString runningVersion = QStringLiteral(LUMIVO_VERSION);
    QString targetName;     // empty: currentTargetName()
    QString runningProgram; // empty: QCoreApplication::applicationFilePath()
    qint64 manifestLimit = qint64(1) * 1024 * 1024;
    qint64 downloadLimit = qint64(512) * 1024 * 1024;
    int transferTimeoutMs = 15000; // without a byte received
    int maxRedirects = 5;
    int toolTimeoutMs = 120000; // listing or unpacking the archive
};

class Updater : public QObject
{
    Q_OBJECT
public:
    // Uses `network` when given (it must outlive the updater), else its own.
    explicit Updater(UpdateSettings settings,
                     UpdaterOptions options = {},
                     QNetworkAccessManager *network = nullptr,
                     QObject *parent = nullptr);
    ~Updater() override;

    // Starts one check; finished() follows exactly once.
    void check();

Q_SIGNALS:
    void finished(const lumivo::host::UpdateOutcome &outcome);

private:
    struct Run;
    void fetchManifest();
    void manifestArrived();
    void download();
    void downloadArrived();
    void install();
    void placeVersion(const QString &unpacked); // not on Windows
    void finish(UpdateOutcome outcome);
    void fail(const QString &message);

    UpdateSettings m_settings;
    UpdaterOptions m_options;
    QPointer<QNetworkAccessManager> m_network;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    std::unique_ptr<Run> m_run;
};

// Unless updates are off, checks once in the background. When an update was installed,
// onInstalled gets the program to restart into. The check lives as long as owner.
void startUpdateCheck(const UpdateSettings &settings,
                      QObject *owner,
                      std::function<void(const QString &programToRestart)> onInstalled);

// Before anything else starts: when the update has installed a newer version for this user
// than the one running (this copy came from a system package, say), that version runs in this
// process's place with the same arguments. Returns when there is none, or when it cannot be
// started (one line in the log). Nothing on Windows, whose installer replaces the program.
void runNewerInstalledVersion(const UpdateSettings &settings, int argc, char **argv);

// Quits the event loop and, once the application object is gone (and with it whatever keeps
// a second instance out), starts programPath detached. An empty path only quits.
void restartInto(const QString &programPath);

} // namespace lumivo::host
