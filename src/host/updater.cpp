#include "updater.h"

#include "installed_versions.h"
#include "minisign.h"
#include "release_archive.h"
#include "update_manifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace lumivo::host {

Q_LOGGING_CATEGORY(lcUpdate, "lumivo.update")

struct Updater::Run
{
    QPointer<QNetworkReply> reply;
    QByteArray manifest;
    AvailableUpdate update;
    std::unique_ptr<QTemporaryFile> download;
    qint64 received = 0;
    bool done = false;
};

namespace {

QNetworkRequest requestFor(const QUrl &url, const UpdaterOptions &options)
{
    QNetworkRequest request(url);
    // Redirects are followed, but never from https to http and never more than a few times:
    // a loop ends with an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    request.setTransferTimeout(options.transferTimeoutMs);
    return request;
}

// Stops a transfer without its finished() reaching us.
void drop(QPointer<QNetworkReply> &reply)
{
    if (!reply)
        return;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
    reply = nullptr;
}

qint64 declaredLength(const QNetworkReply *reply)
{
    const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
    return header.isValid() ? header.toLongLong() : -1;
}

// The download keeps the end of the address's file name (".msi", ".tar.gz"), when it is plain.
QString downloadSuffix(const QUrl &url)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9]{1,8}(\\.[A-Za-z0-9]{1,8})?$"));
    const QString name = url.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    return plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString();
}

#ifndef Q_OS_WIN

QString firstLine(const QByteArray &text)
{
    return QString::fromLocal8Bit(text.trimmed().split('\n').value(0)).left(300);
}

// Runs tar with an argument list and hands its output on; one call of done.
void runTar(QObject *context,
            const QStringList &arguments,
            int timeoutMs,
            std::function<void(const QString &error, const QByteArray &output)> done)
{
    auto *process = new QProcess(context);
    auto *timer = new QTimer(process);
    auto once = std::make_shared<bool>(false);
    const auto end = [process, once, done](const QString &error, const QByteArray &output) {
        if (std::exchange(*once, true))
            return;
        process->disconnect();
        process->deleteLater();
        done(error, output);
    };
    QObject::connect(process,
                     &QProcess::finished,
                     context,
                     [process, end](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0)
                             end({}, process->readAllStandardOutput());
                         else
                             end(QStringLiteral("tar ended with code %1: %2")
                                     .arg(exitCode)
                                     .arg(firstLine(process->readAllStandardError())),
                                 {});
                     });
    QObject::connect(
        process, &QProcess::errorOccurred, context, [process, end](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                end(QStringLiteral("tar cannot be started: %1").arg(process->errorString()), {});
        });
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [process, end] {
        process->kill();
        end(QStringLiteral("tar took too long"), {});
    });
    timer->start(timeoutMs);
    process->start(QStringLiteral("tar"), arguments);
}

// Every symbolic link in the folder stays inside it.
QString linkLeavingFolder(const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isSymLink())
            continue;
        const QString target = entry.canonicalFilePath();
        if (target.isEmpty() || !target.startsWith(root))
            return entry.filePath();
    }
    return {};
}

// The versions folder a program runs from: <root>/versions/<version>/bin/LumivoMemory.
QString versionFolderOf(const QString &programPath)
{
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    QDir folder = QFileInfo(canonical).absoluteDir();
    return folder.cdUp() ? folder.canonicalPath() : QString();
}

// Keeps the two newest versions and whatever is current or running.
void pruneVersions(const QString &versionsFolder, const QStringList &keep)
{
    QList<QPair<SemanticVersion, QString>> versions;
    const QDir folder(versionsFolder);
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (const VersionParse parse = parseSemanticVersion(name); parse.ok())
            versions.append({*parse.version, folder.filePath(name)});
    }
    std::sort(versions.begin(), versions.end(), [](const auto &a, const auto &b) {
        return (a.first <=> b.first) > 0;
    });
    for (qsizetype i = 2; i < versions.size(); ++i) {
        const QString path = QFileInfo(versions[i].second).canonicalFilePath();
        if (keep.contains(path))
            continue;
        if (!QDir(path).removeRecursively())
            qCWarning(lcUpdate).noquote()
                << QStringLiteral("the old version %1 cannot be removed").arg(versions[i].second);
    }
}

#endif // !Q_OS_WIN

} // namespace

Updater::Updater(UpdateSettings settings,
                 UpdaterOptions options,
                 QNetworkAccessManager *network,
                 QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_options(std::move(options))
    , m_network(network)
{
    if (m_options.targetName.isEmpty())
        m_options.targetName = currentTargetName();
    if (m_options.runningProgram.isEmpty())
        m_options.runningProgram = QCoreApplication::applicationFilePath();
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
}

Updater::~Updater()
{
    if (m_run)
        drop(m_run->reply);
}

void Updater::check()
{
    if (m_run && !m_run->done)
        return;
    m_run = std::make_unique<Run>();
    removeLeftovers(m_settings.installRoot);
    fetchManifest();
}

void Updater::fetchManifest()
{
    const QUrl url = m_settings.manifestUrl;
    QNetworkReply *reply = m_network->get(requestFor(url, m_options));
    m_run->reply = reply;
    const auto tooLarge = [this] {
        fail(QStringLiteral("the update manifest is larger than %1 bytes")
                 .arg(m_options.manifestLimit));
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, tooLarge] {
        if (declaredLength(reply) > m_options.manifestLimit)
            tooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge] {
        m_run->manifest += reply->read(m_options.manifestLimit + 1 - m_run->manifest.size());
        if (m_run->manifest.size() > m_options.manifestLimit)
            tooLarge();
    });
    connect(reply, &QNetworkReply::finished, this, &Updater::manifestArrived);
    // The manifest is small: a server that sends it byte by byte is given up on as well.
    QTimer::singleShot(m_options.transferTimeoutMs, reply, [this] {
        fail(QStringLiteral("the update manifest at %1 did not arrive within %2 ms")
                 .arg(m_settings.manifestUrl.toDisplayString())
                 .arg(m_options.transferTimeoutMs));
    });
}

void Updater::manifestArrived()
{
    QNetworkReply *reply = m_run->reply;
    m_run->reply = nullptr;
    reply->deleteLater();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404) {
        finish({UpdateOutcome::NotDue,
                {},
                QStringLiteral("no update is published at %1")
                    .arg(m_settings.manifestUrl.toDisplayString())});
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("the update manifest at %1 cannot be fetched: %2")
                 .arg(m_settings.manifestUrl.toDisplayString(), reply->errorString()));
        return;
    }
    m_run->manifest += reply->readAll();
    if (m_run->manifest.size() > m_options.manifestLimit) {
        fail(QStringLiteral("the update manifest is larger than %1 bytes")
                 .arg(m_options.manifestLimit));
        return;
    }
    const UpdateChoice choice
        = pickUpdate(m_run->manifest, m_options.runningVersion, m_options.targetName);
    switch (choice.kind) {
    case UpdateChoice::NotDue:
        finish({UpdateOutcome::NotDue, {}, choice.message});
        return;
    case UpdateChoice::Failed:
        fail(choice.message);
        return;
    case UpdateChoice::Due:
        break;
    }
#ifndef Q_OS_WIN
    // Installed already, by an earlier start of another copy of the program: fetching it again
    // at every start of this copy would only fail on the folder in use.
    if (const auto installed = currentInstalledVersion(m_settings.installRoot);
        installed && (*installed <=> choice.update.version) >= 0) {
        finish({UpdateOutcome::NotDue,
                {},
                QStringLiteral("Version %1 is installed in %2 already")
                    .arg(installed->toString(), QDir::toNativeSeparators(m_settings.installRoot))});
        return;
    }
#endif
    m_run->update = choice.update;
    qCInfo(lcUpdate).noquote() << QStringLiteral("Installing update2 %1, %2, %3")
                                      .arg(choice.update.version.toString(),
                                           choice.update.date,
                                           choice.update.notes);
    download();
}

void Updater::download()
{
    if (!QDir().mkpath(m_settings.installRoot)) {
        fail(QStringLiteral("the install folder %1 cannot be made")
                 .arg(QDir::toNativeSeparators(m_settings.installRoot)));
        return;
    }
    m_run->download = std::make_unique<QTemporaryFile>(m_settings.installRoot
                                                       + QStringLiteral("/.download-XXXXXX")
                                                       + downloadSuffix(m_run->update.url));
    if (!m_run->download->open()) {
        fail(QStringLiteral("no file for the download can be made in %1: %2")
                 .arg(QDir::toNativeSeparators(m_settings.installRoot),
                      m_run->download->errorString()));
        return;
    }
    QNetworkReply *reply = m_network->get(requestFor(m_run->update.url, m_options));
    m_run->reply = reply;
    const auto tooLarge = [this] {
        fail(QStringLiteral("the download is larger than %1 bytes").arg(m_options.downloadLimit));
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, tooLarge] {
        if (declaredLength(reply) > m_options.downloadLimit)
            tooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge] {
        const QByteArray chunk = reply->readAll();
        m_run->received += chunk.size();
        if (m_run->received > m_options.downloadLimit)
            tooLarge();
        else if (m_run->download->write(chunk) != chunk.size())
            fail(QStringLiteral("the download cannot be written: %1")
                     .arg(m_run->download->errorString()));
    });
    connect(reply, &QNetworkReply::finished, this, &Updater::downloadArrived);
}

void Updater::downloadArrived()
{
    QNetworkReply *reply = m_run->reply;
    m_run->reply = nullptr;
    reply->deleteLater();
    const QString address = m_run->update.url.toDisplayString();
    if (reply->error() != QNetworkReply::NoError) {
        fail(QStringLiteral("the update at %1 cannot be downloaded: %2")
                 .arg(address, reply->errorString()));
        return;
    }
    const QByteArray rest = reply->readAll();
    m_run->received += rest.size();
    if (m_run->received > m_options.downloadLimit) {
        fail(QStringLiteral("the download is larger than %1 bytes").arg(m_options.downloadLimit));
        return;
    }
    const qint64 declared = declaredLength(reply);
    if (m_run->download->write(rest) != rest.size() || !m_run->download->flush()) {
        fail(QStringLiteral("the download cannot be written: %1")
                 .arg(m_run->download->errorString()));
        return;
    }
    if (declared >= 0 && declared != m_run->received) {
        fail(QStringLiteral("the download from %1 ended after %2 of %3 bytes")
                 .arg(address)
                 .arg(m_run->received)
                 .arg(declared));
        return;
    }
    // Hashing a large download takes a while: off the interface thread. The watcher goes with
    // the updater, so a result that arrives after it is dropped.
    auto *watcher = new QFutureWatcher<SignatureCheck>(this);
    connect(watcher, &QFutureWatcher<SignatureCheck>::finished, this, [this, watcher, address] {
        watcher->deleteLater();
        const SignatureCheck signature = watcher->result();
        if (!signature.ok()) {
            fail(QStringLiteral("the download from %1 is refused: %2")
                     .arg(address, signature.error));
            return;
        }
        install();
    });
    watcher->setFuture(QtConcurrent::run(verifyFileSignature,
                                         m_settings.publicKey,
                                         m_run->update.signature,
                                         m_run->download->fileName()));
}

#ifdef Q_OS_WIN

void Updater::install()
{
    // The installer replaces the program itself; it runs on once we have quit.
    QTemporaryFile &file = *m_run->download;
    const QString path = QDir::toNativeSeparators(file.fileName());
    file.close();
    file.setAutoRemove(false);
    const bool msi = path.endsWith(QLatin1String(".msi"), Qt::CaseInsensitive);
    const bool started
        = msi ? QProcess::startDetached(QStringLiteral("msiexec"),
                                        {QStringLiteral("/i"), path, QStringLiteral("/passive")})
              : QProcess::startDetached(path, {QStringLiteral("/P")});
    if (!started) {
        QFile::remove(file.fileName());
        fail(QStringLiteral("the installer %1 cannot be started").arg(path));
        return;
    }
    finish({UpdateOutcome::Installed,
            {},
            QStringLiteral("the installer of %1 runs").arg(m_run->update.version.toString())});
}

#else

void Updater::install()
{
    const QString archive = m_run->download->fileName();
    m_run->download->close();
    runTar(this,
           {QStringLiteral("-tzf"), archive},
           m_options.toolTimeoutMs,
           [this, archive](const QString &error, const QByteArray &listing) {
               if (!error.isEmpty()) {
                   fail(QStringLiteral("the update archive cannot be listed: %1").arg(error));
                   return;
               }
               const ArchiveLayout layout
                   = inspectArchiveListing(QString::fromUtf8(listing).split(QLatin1Char('\n')));
               if (!layout.ok()) {
                   fail(QStringLiteral("the update archive is refused: %1").arg(layout.error));
                   return;
               }
               const QString versions = m_settings.installRoot + QStringLiteral("/versions");
               if (!QDir().mkpath(versions)) {
                   fail(QStringLiteral("the folder %1 cannot be made").arg(versions));
                   return;
               }
               auto unpacked
                   = std::make_shared<QTemporaryDir>(versions + QStringLiteral("/.unpack-XXXXXX"));
               if (!unpacked->isValid()) {
                   fail(QStringLiteral("no folder to unpack into can be made in %1: %2")
                            .arg(versions, unpacked->errorString()));
                   return;
               }
               QStringList arguments{QStringLiteral("-xzf"),
                                     archive,
                                     QStringLiteral("-C"),
                                     unpacked->path(),
                                     QStringLiteral("--no-same-owner")};
               if (layout.leadingFolders > 0)
                   arguments << QStringLiteral("--strip-components=%1").arg(layout.leadingFolders);
               runTar(this,
                      arguments,
                      m_options.toolTimeoutMs,
                      [this, unpacked](const QString &error, const QByteArray &) {
                          if (!error.isEmpty())
                              fail(QStringLiteral("the update archive cannot be unpacked: %1")
                                       .arg(error));
                          else
                              placeVersion(unpacked->path());
                      });
           });
}

void Updater::placeVersion(const QString &unpacked)
{
    const QFileInfo program(unpacked + QLatin1Char('/') + QLatin1String(kReleaseProgram));
    if (!program.isFile() || program.isSymLink()) {
        fail(QStringLiteral("the update archive holds no %1").arg(QLatin1String(kReleaseProgram)));
        return;
    }
    if (const QString link = linkLeavingFolder(unpacked); !link.isEmpty()) {
        fail(QStringLiteral("the update archive has a link that leaves its folder: %1")
                 .arg(QDir(unpacked).relativeFilePath(link)));
        return;
    }
    const QString root = m_settings.installRoot;
    const QString version = m_run->update.version.toString();
    const QString target = root + QStringLiteral("/versions/") + version;
    const QString current = root + QStringLiteral("/current");
    const QString currentFolder = QFileInfo(current).canonicalFilePath();
    const QString runningFolder = versionFolderOf(m_options.runningProgram);
    if (QFileInfo::exists(target)) {
        // Left over from an install that did not finish, unless something runs from it.
        const QString existing = QFileInfo(target).canonicalFilePath();
        if (existing == currentFolder || existing == runningFolder
            || !QDir(target).removeRecursively()) {
            fail(QStringLiteral("the folder %1 is in use").arg(target));
            return;
        }
    }
    // The unpacking folder was made for the owner only; the version folder reads like any other.
    QFile::setPermissions(unpacked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!QDir().rename(unpacked, target)) {
        fail(QStringLiteral("the update cannot be moved to %1").arg(target));
        return;
    }
    // A new link beside "current", renamed over it: "current" is never missing or half made.
    const QString link = root + QStringLiteral("/.current-")
                         + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                         + version;
    QFile::remove(link);
    const QByteArray linkTarget = QStringLiteral("versions/%1").arg(version).toUtf8();
    if (::symlink(linkTarget.constData(), QFile::encodeName(link).constData()) != 0
        || ::rename(QFile::encodeName(link).constData(), QFile::encodeName(current).constData())
               != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(link);
        QDir(target).removeRecursively();
        fail(QStringLiteral("%1 cannot be switched to the update: %2").arg(current, reason));
        return;
    }
    pruneVersions(root + QStringLiteral("/versions"),
                  {QFileInfo(target).canonicalFilePath(), runningFolder});
    const QString programPath = current + QLatin1Char('/') + QLatin1String(kReleaseProgram);
    finish({UpdateOutcome::Installed,
            programPath,
            QStringLiteral("version %1 is installed in %2").arg(version, target)});
}

#endif

void Updater::finish(UpdateOutcome outcome)
{
    if (!m_run || m_run->done)
        return;
    m_run->done = true;
    drop(m_run->reply);
    m_run->download.reset(); // removes a download that was not handed to an installer
    switch (outcome.kind) {
    case UpdateOutcome::Failed:
        qCWarning(lcUpdate).noquote() << QStringLiteral("Update failed: %1").arg(outcome.message);
        break;
    case UpdateOutcome::NotDue:
    case UpdateOutcome::Installed:
        qCInfo(lcUpdate).noquote() << outcome.message;
        break;
    }
    Q_EMIT finished(outcome);
}

void Updater::fail(const QString &message)
{
    finish({UpdateOutcome::Failed, {}, message});
}

void startUpdateCheck(const UpdateSettings &settings,
                      QObject *owner,
                      std::function<void(const QString &programToRestart)> onInstalled)
{
    if (!settings.enabled)
        return;
    auto *updater = new Updater(settings, {}, nullptr, owner);
    QObject::connect(updater,
                     &Updater::finished,
                     owner,
                     [updater, onInstalled = std::move(onInstalled)](const UpdateOutcome &outcome) {
                         updater->deleteLater();
                         if (outcome.kind == UpdateOutcome::Installed && onInstalled)
                             onInstalled(outcome.programPath);
                     });
    QTimer::singleShot(0, updater, &Updater::check);
}

void runNewerInstalledVersion(const UpdateSettings &settings, int argc, char **argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(settings);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#else
    if (!settings.enabled)
        return;
    // No application object yet: the running file as the system knows it.
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty() && argc > 0)
        self = QFile::decodeName(argv[0]);
    const QString newer
        = newerInstalledProgram(settings.installRoot, QStringLiteral(LUMIVO_VERSION), self);
    if (newer.isEmpty())
        return;
    qCInfo(lcUpdate).noquote() << QStringLiteral("Starting the newer installed %1").arg(newer);
    const QString failed = runInstead(newer, argc, argv);
    qCWarning(lcUpdate).noquote()
        << QStringLiteral("The newer installed %1 cannot be started: %2").arg(newer, failed);
#endif
}

namespace {

QString &programToStart()
{
    static QString program;
    return program;
}

// Runs while the application object is destroyed, after the event loop and the objects made
// after the application are gone.
void startProgramToStart()
{
    if (!programToStart().isEmpty() && !QProcess::startDetached(programToStart(), {}))
        std::fprintf(
            stderr, "The updated program %s cannot be started\n", qPrintable(programToStart()));
}

} // namespace

void restartInto(const QString &programPath)
{
    if (!programPath.isEmpty() && programToStart().isEmpty()) {
        programToStart() = programPath;
        qAddPostRoutine(startProgramToStart);
    }
    QCoreApplication::quit();
}

} // namespace lumivo::host
