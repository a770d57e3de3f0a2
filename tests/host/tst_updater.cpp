// The self-update end to end: a manifest and a release archive served by a server in the test,
// signed with a key made here, installed into a temporary install folder.

#include "minisign_fixture.h"
#include "support/scripted_server.h"

#include "host/release_archive.h"
#include "host/update_manifest.h"
#include "host/updater.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace lumivo::host;

namespace {

const char kProgram[] = "#!/bin/sh\necho lumivo 2.0.0\n";

// The log lines of the current test.
QList<QPair<QtMsgType, QString>> &logLines()
{
    static QList<QPair<QtMsgType, QString>> lines;
    return lines;
}

QtMessageHandler previousHandler = nullptr;

void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logLines().append({type, message});
    previousHandler(type, context, message);
}

qsizetype countLines(QtMsgType type)
{
    return std::count_if(logLines().cbegin(), logLines().cend(), [type](const auto &line) {
        return line.first == type;
    });
}

bool runTar(const QStringList &arguments)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), arguments);
    return tar.waitForFinished(20000) && tar.exitStatus() == QProcess::NormalExit
           && tar.exitCode() == 0;
}

// Writes the files into a fresh folder and packs the listed members of it with tar.
QByteArray makeArchive(const QList<QPair<QString, QByteArray>> &files,
                       const QStringList &members,
                       const QString &packFrom = {})
{
    QTemporaryDir staging;
    for (const auto &[name, bytes] : files) {
        const QString path = staging.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const QString archive = staging.filePath(QStringLiteral("out.tar.gz"));
    // -P keeps "../" in member names, which the refusal test needs.
    if (!runTar(QStringList{QStringLiteral("-czPf"),
                            archive,
                            QStringLiteral("-C"),
                            staging.filePath(packFrom.isEmpty() ? QStringLiteral(".") : packFrom)}
                + members))
        qFatal("tar could not make the test archive");
    QFile file(archive);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray releaseArchive()
{
    return makeArchive({{QStringLiteral("lumivo-memory-2.0.0/bin/LumivoMemory"), kProgram},
                        {QStringLiteral("lumivo-memory-2.0.0/share/readme.txt"), "hello"}},
                       {QStringLiteral("lumivo-memory-2.0.0")});
}

// What the server in the test serves; each row of the failure table changes one thing.
struct Scenario
{
    explicit Scenario(const TestKey &key) : signer(key) {}

    QString version = QStringLiteral("2.0.0");
    QByteArray manifest; // when set, served as it is
    QString manifestPath = QStringLiteral("/manifest.json");
    QByteArray archive = releaseArchive();
    QByteArray signedBytes; // what the signature is over; empty: the archive
    TestKey signer;
    bool truncate = false;
    bool unreachable = false;
    qint64 downloadLimit = qint64(512) * 1024 * 1024;
};

using Change = std::function<void(Scenario &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestUpdater : public QObject
{
    Q_OBJECT

private:
    const TestKey m_key = TestKey::make("releaseK");
    QTemporaryDir m_work;
    QString m_root;

    UpdateOutcome run(Scenario scenario, const QString &runningProgram = {})
    {
        ScriptedServer server;
        if (!server.listen())
            qFatal("the test server does not listen");
        const QString base = server.base();
        const QString target = currentTargetName();
        const QByteArray signedBytes
            = scenario.signedBytes.isEmpty() ? scenario.archive : scenario.signedBytes;
        const QString signature = signFile(scenario.signer, signedBytes).setting();
        QByteArray manifest = scenario.manifest;
        if (manifest.isEmpty()) {
            const QString url = base
                                + (scenario.truncate ? QStringLiteral("/cut.tar.gz")
                                                     : QStringLiteral("/release.tar.gz"));
            const QJsonObject entry{{QStringLiteral("url"), url},
                                    {QStringLiteral("signature"), signature},
                                    {QStringLiteral("with_elevated_task"), false}};
            manifest = QJsonDocument(
                           QJsonObject{
                               {QStringLiteral("version"), scenario.version},
                               {QStringLiteral("notes"), QStringLiteral("Better recall")},
                               {QStringLiteral("pub_date"), QStringLiteral("2024-05-01T12:00:00Z")},
                               {QStringLiteral("platforms"), QJsonObject{{target, entry}}}})
                           .toJson();
        }
        server.setHandler([&](const HttpRequest &request) -> std::optional<HttpAnswer> {
            const QByteArray path = request.path;
            if (path == "/manifest.json")
                return HttpAnswer{200, manifest, {}};
            if (path == "/release.tar.gz")
                return HttpAnswer{200, scenario.archive, {}};
            if (path == "/moved" || path == "/loop") {
                const QByteArray next = path == "/moved" ? "/manifest.json" : "/loop";
                return HttpAnswer{302, {}, {{"Location", base.toUtf8() + next}}};
            }
            if (path == "/cut.tar.gz" && request.socket) {
                // Promises the whole archive, sends half of it and hangs up.
                request.socket->write("HTTP/1.1 200 OK\r\nContent-Length: "
                                      + QByteArray::number(scenario.archive.size()) + "\r\n\r\n"
                                      + scenario.archive.left(scenario.archive.size() / 2));
                request.socket->flush();
                request.socket->disconnectFromHost();
                return std::nullopt;
            }
            return HttpAnswer{404, "{}", {}};
        });

        QString endpoint = base + scenario.manifestPath;
        if (scenario.unreachable) {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            endpoint = QStringLiteral("http://127.0.0.1:%1/manifest.json").arg(closed.serverPort());
        }
        UpdateSettings settings{true, QUrl(endpoint), m_key.setting(), m_root};
        UpdaterOptions options;
        options.runningVersion = QStringLiteral("1.5.0");
        options.runningProgram
            = runningProgram.isEmpty() ? QStringLiteral("/nonexistent/bin/x") : runningProgram;
        options.downloadLimit = scenario.downloadLimit;
        options.transferTimeoutMs = 5000;
        Updater updater(settings, options);
        std::optional<UpdateOutcome> outcome;
        connect(&updater, &Updater::finished, this, [&](const UpdateOutcome &o) { outcome = o; });
        updater.check();
        if (!waitUntil([&] { return outcome.has_value(); }, 20000))
            qFatal("the updater did not finish");
        // finished() comes exactly once.
        QTest::qWait(50);
        return *outcome;
    }

    // Every file and folder under the install root, relative to it.
    QStringList installRootEntries() const
    {
        QStringList entries;
        QDirIterator it(m_root,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << QDir(m_root).relativeFilePath(it.next());
        entries.sort();
        return entries;
    }

    static void makeVersion(const QString &folder)
    {
        QDir().mkpath(folder + QStringLiteral("/bin"));
        QFile program(folder + QStringLiteral("/bin/LumivoMemory"));
        QVERIFY(program.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(recordLine);
        QVERIFY(m_work.isValid());
    }

    void init()
    {
        static int round = 0;
        m_root = m_work.filePath(QStringLiteral("root%1").arg(++round));
        logLines().clear();
    }

    void installsTheSignedArchiveAndSwitchesCurrent()
    {
        Scenario scenario(m_key);
        scenario.manifestPath = QStringLiteral("/moved"); // a redirect is followed
        QTest::ignoreMessage(QtInfoMsg,
                             "Installing update2 2.0.0, 2024-05-01T12:00:00Z, Better recall");
        const UpdateOutcome outcome = run(scenario);
        QCOMPARE(outcome.kind, UpdateOutcome::Installed);
        QCOMPARE(outcome.programPath, m_root + QStringLiteral("/current/bin/LumivoMemory"));
        QCOMPARE(QFileInfo(m_root + QStringLiteral("/current")).symLinkTarget(),
                 QFileInfo(m_root + QStringLiteral("/versions/2.0.0")).absoluteFilePath());
        // The top-level folder is stripped; nothing is left of the download.
        QCOMPARE(installRootEntries(),
                 (QStringList{"current",
                              "versions",
                              "versions/2.0.0",
                              "versions/2.0.0/bin",
                              "versions/2.0.0/bin/LumivoMemory",
                              "versions/2.0.0/share",
                              "versions/2.0.0/share/readme.txt"}));
        QProcess program;
        program.start(outcome.programPath, {});
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(program.readAllStandardOutput(), QByteArray("lumivo 2.0.0\n"));
        QCOMPARE(countLines(QtWarningMsg), 0);
    }

    void keepsTheTwoNewestAndTheRunningVersion()
    {
        const QString versions = m_root + QStringLiteral("/versions/");
        for (const char *version : {"1.0.0", "1.2.0", "1.4.0"})
            makeVersion(versions + QLatin1String(version));
        QVERIFY(QFile::link(QStringLiteral("versions/1.4.0"), m_root + QStringLiteral("/current")));
        // Something else went wrong here before: a half-made folder of the new version.
        QDir().mkpath(versions + QStringLiteral("2.0.0/stale"));

        const UpdateOutcome outcome
            = run(Scenario(m_key), versions + QStringLiteral("1.0.0/bin/LumivoMemory"));
        QCOMPARE(outcome.kind, UpdateOutcome::Installed);
        QCOMPARE(QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"1.0.0", "1.4.0", "2.0.0"}));
        QVERIFY(!QFileInfo::exists(versions + QStringLiteral("2.0.0/stale")));
        QCOMPARE(QFileInfo(m_root + QStringLiteral("/current")).symLinkTarget(),
                 QFileInfo(versions + QStringLiteral("2.0.0")).absoluteFilePath());
    }

    // Another copy of the program (a system package) started after the update went in: the
    // installed version is not fetched again.
    void aVersionInstalledAlreadyIsNotFetchedAgain()
    {
        const QString versions = m_root + QStringLiteral("/versions/");
        makeVersion(versions + QStringLiteral("2.0.0"));
        QVERIFY(QFile::link(QStringLiteral("versions/2.0.0"), m_root + QStringLiteral("/current")));
        const QStringList before = installRootEntries();
        QFile leftover(m_root + QStringLiteral("/.download-a1b2c3.tar.gz")); // a crash's
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        const UpdateOutcome outcome = run(Scenario(m_key));
        QCOMPARE(outcome.kind, UpdateOutcome::NotDue);
        QVERIFY2(outcome.message.contains(QStringLiteral("installed")),
                 qPrintable(outcome.message));
        QCOMPARE(installRootEntries(), before);
        QCOMPARE(countLines(QtWarningMsg), 0);
        QVERIFY(std::none_of(logLines().cbegin(), logLines().cend(), [](const auto &line) {
            return line.second.startsWith(QStringLiteral("Installing update2"));
        }));
    }

    // Listings as tar prints them; the layouts no test archive above has.
    void archiveListing_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<int>("leadingFolders"); // -1: refused

        QTest::newRow("at the top") << QStringList{"bin/", "bin/LumivoMemory"} << 0;
        QTest::newRow("after ./") << QStringList{"./", "./bin/", "./bin/LumivoMemory"} << 1;
        QTest::newRow("under one folder")
            << QStringList{"top/", "top/bin/LumivoMemory", "top/lib/x.so"} << 1;
        QTest::newRow("absolute member")
            << QStringList{"bin/LumivoMemory", "/etc/cron.d/evil"} << -1;
        QTest::newRow(".. inside a path") << QStringList{"bin/LumivoMemory", "bin/../../x"} << -1;
        QTest::newRow("other program") << QStringList{"bin/LumivoMemory2"} << -1;
    }

    void archiveListing()
    {
        QFETCH(QStringList, members);
        const ArchiveLayout layout = inspectArchiveListing(members);
        QTEST(layout.ok() ? layout.leadingFolders : -1, "leadingFolders");
    }

    void refusesAndInstallsNothing_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("because");

        const int failed = UpdateOutcome::Failed;
        const auto manifest = [](const QByteArray &text) {
            return Change([text](Scenario &s) { s.manifest = text; });
        };
        QTest::newRow("invalid JSON") << manifest("{\"version\": ") << failed << "JSON";
        QTest::newRow("missing fields") << manifest("{\"version\": \"2.0.0\"}") << failed << "";
        QTest::newRow("version that is not semantic")
            << Change([](Scenario &s) { s.version = QStringLiteral("v2"); }) << failed << "v2";
        QTest::newRow("downgrade")
            << Change([](Scenario &s) { s.version = QStringLiteral("1.0.0"); })
            << int(UpdateOutcome::NotDue) << "";
        QTest::newRow("same version")
            << Change([](Scenario &s) { s.version = QStringLiteral("1.5.0"); })
            << int(UpdateOutcome::NotDue) << "";
        QTest::newRow("signed with another key")
            << Change([](Scenario &s) { s.signer = TestKey::make("otherKey"); }) << failed
            << "refused";
        QTest::newRow("tampered archive") << Change([](Scenario &s) {
            s.signedBytes = s.archive;
            s.archive[s.archive.size() / 2] ^= 0x20;
        }) << failed << "refused";
        QTest::newRow("truncated download")
            << Change([](Scenario &s) { s.truncate = true; }) << failed << "download";
        QTest::newRow("redirect loop")
            << Change([](Scenario &s) { s.manifestPath = QStringLiteral("/loop"); }) << failed
            << "redirect";
        QTest::newRow("manifest over the size cap")
            << manifest("{\"version\": \"2.0.0\"" + QByteArray(1024 * 1024, ' ') + '}') << failed
            << "larger than";
        QTest::newRow("download over the size cap")
            << Change([](Scenario &s) { s.downloadLimit = s.archive.size() - 1; }) << failed
            << "larger than";
        QTest::newRow("member climbing out with ..") << Change([](Scenario &s) {
            s.archive = makeArchive({{QStringLiteral("pack/bin/LumivoMemory"), kProgram},
                                     {QStringLiteral("evil"), "x"}},
                                    {QStringLiteral("bin"), QStringLiteral("../evil")},
                                    QStringLiteral("pack"));
        }) << failed << "../evil";
        QTest::newRow("archive without the program") << Change([](Scenario &s) {
            s.archive = makeArchive({{QStringLiteral("top/bin/other"), kProgram}},
                                    {QStringLiteral("top")});
        }) << failed << "bin/LumivoMemory";
        QTest::newRow("program under two folders") << Change([](Scenario &s) {
            s.archive = makeArchive({{QStringLiteral("a/b/bin/LumivoMemory"), kProgram}},
                                    {QStringLiteral("a")});
        }) << failed << "bin/LumivoMemory";
        QTest::newRow("service unreachable")
            << Change([](Scenario &s) { s.unreachable = true; }) << failed << "cannot be fetched";
        // A service that publishes no update (the local one, say) is no failure to warn about.
        QTest::newRow("no manifest published")
            << Change([](Scenario &s) { s.manifestPath = QStringLiteral("/none.json"); })
            << int(UpdateOutcome::NotDue) << "no update is published";
    }

    void refusesAndInstallsNothing()
    {
        QFETCH(Change, change);
        QFETCH(int, kind);
        QFETCH(QString, because);
        Scenario scenario(m_key);
        change(scenario);

        const UpdateOutcome outcome = run(scenario);
        QCOMPARE(int(outcome.kind), kind);
        QVERIFY2(outcome.message.contains(because, Qt::CaseInsensitive),
                 qPrintable(outcome.message));
        // One line says why; nothing is left behind.
        QCOMPARE(countLines(QtWarningMsg), kind == UpdateOutcome::Failed ? 1 : 0);
        const QStringList left = installRootEntries();
        QVERIFY2(left.isEmpty() || left == QStringList{"versions"}, qPrintable(left.join(' ')));
    }
};

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
