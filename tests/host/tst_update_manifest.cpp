// The update manifest: which download it offers this program, or why none, or what is wrong
// with it.
#include "host/update_manifest.h"

#include <QTest>

using namespace lumivo::host;

namespace {

// JSON fixtures are written with single quotes to keep them readable.
QByteArray q(const char *text)
{
    // Every single quote becomes a double quote, so no fixture may contain a literal single quote.
    return QByteArray(text).replace('\'', '"');
}

// Every row of pick is judged against this running version, except the rows whose test passes its
// own.
const char *const kRunning = "1.0.12";
const char *const kLinux = "linux-x86_64";

} // namespace

class TestUpdateManifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pick_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected"); // the url when due, else a part of the message

        // Shared fixture: a top-level download plus entries for two targets. Only the Windows
        // entry sets with_elevated_task.
        const QByteArray platforms = q(
            "{'version': '1.1.0', 'url': 'https://example.org/any', 'signature': 'c2lnLWFueQ==',"
            " 'platforms': {"
            "  'linux-x86_64': {'url': 'https://example.org/linux', 'signature': 'c2lnLWxpbnV4'},"
            "  'windows-x86_64': {'url': 'https://example.org/win.exe', 'signature': 'c2ln',"
            "                     'with_elevated_task': true}}}");
        // A target's own entry takes precedence over the top-level url.
        QTest::newRow("entry of the target")
            << platforms << kLinux << int(UpdateChoice::Due) << "https://example.org/linux";
        QTest::newRow("entry of another target")
            << platforms << "windows-x86_64" << int(UpdateChoice::Due)
            << "https://example.org/win.exe";
        // A target without an entry falls back to the top-level download.
        QTest::newRow("no entry, top-level download")
            << platforms << "darwin-aarch64" << int(UpdateChoice::Due) << "https://example.org/any";
        QTest::newRow("top-level download only")
            << q("{'version': '1.0.13', 'url': 'http://example.org/a', 'signature': 'c2ln'}")
            << kLinux << int(UpdateChoice::Due) << "http://example.org/a";
        // In semantic versioning, 1.0.13-rc.1 still ranks above 1.0.12, so it is due.
        QTest::newRow("newer pre-release")
            << q("{'version': '1.0.13-rc.1', 'url': 'https://example.org/a', 'signature': 's'}")
            << kLinux << int(UpdateChoice::Due) << "https://example.org/a";

        // Both not-due rows lack a signature, and the second also lacks a url, yet neither fails.
        // The version comparison therefore decides before the download fields are checked.
        QTest::newRow("same version") << q("{'version': '1.0.12', 'url': 'https://e.org/a'}")
                                      << kLinux << int(UpdateChoice::NotDue) << "running version";
        // Build metadata after '+' does not count in the comparison, so 1.0.12+b7 equals the
        // running version.
        QTest::newRow("same version, other build")
            << q("{'version': '1.0.12+b7'}") << kLinux << int(UpdateChoice::NotDue)
            << "running version";
        QTest::newRow("downgrade") << q("{'version': '1.0.9', 'url': 'https://e.org/a'}") << kLinux
                                   << int(UpdateChoice::NotDue) << "older";
        // A pre-release ranks below its release, so 1.0.12-rc.1 counts as older than 1.0.12.
        QTest::newRow("release candidate of the running version")
            << q("{'version': '1.0.12-rc.1'}") << kLinux << int(UpdateChoice::NotDue) << "older";

        const int failed = UpdateChoice::Failed;
        // An entry for another target is no fallback; without a top-level download, the update
        // fails for this target.
        QTest::newRow("no entry, no top-level download")
            << q("{'version': '2.0.0', 'platforms': {'windows-x86_64': {'url': 'https://e.org',"
                 " 'signature': 's'}}}")
            << kLinux << failed << "no download for linux-x86_64";
        QTest::newRow("invalid JSON")
            << q("{'version': '2.0.0',") << kLinux << failed << "not valid JSON";
        QTest::newRow("empty") << QByteArray() << kLinux << failed << "not valid JSON";
        QTest::newRow("array") << q("['2.0.0']") << kLinux << failed << "not a JSON object";
        QTest::newRow("no version") << q("{'url': 'https://e.org/a', 'signature': 's'}") << kLinux
                                    << failed << "no version";
        QTest::newRow("empty version") << q("{'version': ''}") << kLinux << failed << "no version";
        QTest::newRow("version not text")
            << q("{'version': 2}") << kLinux << failed << "\"version\" is not text";
        QTest::newRow("version with v")
            << q("{'version': 'v2.0.0'}") << kLinux << failed << "not a semantic version";
        QTest::newRow("two-part version")
            << q("{'version': '2.0'}") << kLinux << failed << "not a semantic version";
        QTest::newRow("no url") << q("{'version': '2.0.0', 'platforms': {'linux-x86_64':"
                                     " {'signature': 's'}}}")
                                << kLinux << failed << "no url for linux-x86_64";
        QTest::newRow("no signature") << q("{'version': '2.0.0', 'url': 'https://e.org/a'}")
                                      << kLinux << failed << "no signature";
        // The entry's empty signature fails even though the top level has one, so the two are not
        // mixed.
        QTest::newRow("empty signature in the entry")
            << q("{'version': '2.0.0', 'url': 'https://e.org/a', 'signature': 's', 'platforms':"
                 " {'linux-x86_64': {'url': 'https://e.org/b', 'signature': ''}}}")
            << kLinux << failed << "no signature";
        QTest::newRow("ftp url") << q("{'version': '2.0.0', 'url': 'ftp://e.org/a', 'signature': "
                                      "'s'}")
                                 << kLinux << failed << "not an http(s) address";
        QTest::newRow("file url") << q(
            "{'version': '2.0.0', 'url': 'file:///tmp/a', 'signature': 's'}")
                                  << kLinux << failed << "not an http(s) address";
        QTest::newRow("relative url") << q("{'version': '2.0.0', 'url': 'a.exe', 'signature': 's'}")
                                      << kLinux << failed << "not an http(s) address";
        QTest::newRow("url not text") << q("{'version': '2.0.0', 'url': 1, 'signature': 's'}")
                                      << kLinux << failed << "\"url\" is not text";
        QTest::newRow("entry not an object")
            << q("{'version': '2.0.0', 'platforms': {'linux-x86_64': 'https://e.org/a'}}") << kLinux
            << failed << "entry for linux-x86_64 is not an object";
        QTest::newRow("platforms not an object") << q(
            "{'version': '2.0.0', 'platforms': [], 'url': 'https://e.org/a', 'signature': 's'}")
                                                 << kLinux << failed
                                                 << "platforms is not an object";
        // with_elevated_task must be a JSON boolean; text such as "yes" is rejected.
        QTest::newRow("elevated task not true or false")
            << q("{'version': '2.0.0', 'url': 'https://e.org/a', 'signature': 's',"
                 " 'with_elevated_task': 'yes'}")
            << kLinux << failed << "with_elevated_task";
        QTest::newRow("notes not text")
            << q("{'version': '2.0.0', 'notes': ['a'], 'url': 'https://e.org/a', 'signature': 's'}")
            << kLinux << failed << "\"notes\" is not text";
    }

    void pick()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, expected);

        const UpdateChoice choice = pickUpdate(manifest, QString::fromLatin1(kRunning), target);
        // Every kind, even Due, must come with a message that is non-empty and fits on one line.
        QVERIFY2(!choice.message.isEmpty() && !choice.message.contains(u'\n'),
                 qPrintable(choice.message));
        QCOMPARE(int(choice.kind), kind);
        // Rows that are due are judged by their url and the others by a piece of their message, as
        // the expected column says.
        if (kind == UpdateChoice::Due)
            QCOMPARE(choice.update.url.toString(), expected);
        else
            QVERIFY2(choice.message.contains(expected), qPrintable(choice.message));
    }

    void dueUpdateCarriesTheManifest()
    {
        // The \\n in the C string reaches the parser as a JSON newline escape, so the signature is
        // " c2ln" followed by a newline.
        const UpdateChoice choice = pickUpdate(
            q("{'version': '1.2.0-beta.1+7', 'notes': 'Faster drills', 'pub_date': "
              "'2024-05-01T12:00:00Z', 'platforms': {'windows-x86_64': {'url': "
              "'https://example.org/setup.exe', 'signature': ' c2ln\\n', 'with_elevated_task': "
              "true}}}"),
            QStringLiteral("1.1.9"),
            QStringLiteral("windows-x86_64"));
        QCOMPARE(choice.kind, UpdateChoice::Due);
        // The version keeps both its pre-release part and its build part.
        QCOMPARE(choice.update.version.toString(), QStringLiteral("1.2.0-beta.1+7"));
        QCOMPARE(choice.update.notes, QStringLiteral("Faster drills"));
        QCOMPARE(choice.update.date, QStringLiteral("2024-05-01T12:00:00Z"));
        // Whitespace around the signature is trimmed away.
        QCOMPARE(choice.update.signature, QStringLiteral("c2ln"));
        QVERIFY(choice.update.withElevatedTask);
    }

    void unusableRunningVersion()
    {
        // "dev" is not a semantic version, so no comparison is possible and the result is Failed,
        // not NotDue.
        const UpdateChoice choice = pickUpdate(q("{'version': '2.0.0'}"), "dev", kLinux);
        QCOMPARE(choice.kind, UpdateChoice::Failed);
        QVERIFY2(choice.message.contains(u"running version"), qPrintable(choice.message));
    }

    void targetNames_data()
    {
        QTest::addColumn<QString>("kernelType");
        QTest::addColumn<QString>("architecture");
        QTest::addColumn<QString>("target");
        // The inputs use the names that QSysInfo's kernelType and currentCpuArchitecture return.
        // Known names are mapped, for example winnt to windows, arm64 to aarch64 and i386 to i686,
        // then joined with '-'.
        QTest::newRow("linux") << "linux"
                               << "x86_64"
                               << "linux-x86_64";
        QTest::newRow("windows") << "winnt"
                                 << "x86_64"
                                 << "windows-x86_64";
        QTest::newRow("mac, arm") << "darwin"
                                  << "arm64"
                                  << "darwin-aarch64";
        QTest::newRow("32-bit x86") << "linux"
                                    << "i386"
                                    << "linux-i686";
        QTest::newRow("unknown names pass through") << "freebsd"
                                                    << "riscv64"
                                                    << "freebsd-riscv64";
    }

    void targetNames()
    {
        QFETCH(QString, kernelType);
        QFETCH(QString, architecture);
        // QTEST compares the result with the "target" column of the current row.
        QTEST(targetName(kernelType, architecture), "target");
    }

    void currentTarget()
    {
#if defined(Q_OS_LINUX) && defined(Q_PROCESSOR_X86_64)
        QCOMPARE(currentTargetName(), QStringLiteral("linux-x86_64"));
#else
        // On other platforms only the kernel-architecture shape is checked.
        QVERIFY(currentTargetName().contains(u'-'));
#endif
    }
};

QTEST_GUILESS_MAIN(TestUpdateManifest)
#include "tst_update_manifest.moc"
