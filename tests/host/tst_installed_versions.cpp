// Which installed version runs: a newer one in the per-user install folder takes over from an
// older copy of the program started from elsewhere, and from nowhere else.
#include "host/installed_versions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::host;

namespace {

// How `current` is laid out: absent, a link into `versions`, a real folder, or a link to a version
// folder outside `versions`.
enum class Current { None, Link, Folder, LinkOutside };

struct Layout
{
    // The default `2.0.0` is newer than the running `1.5.0` used by the test.
    QString installed = QStringLiteral("2.0.0"); // the version folder current points at
    Current current = Current::Link;
    bool executable = true;
    bool runFromVersions = false; // the running program is versions/1.0.0/bin/LumivoMemory
};

} // namespace

// Lets `Layout` be a column type in the data table.
Q_DECLARE_METATYPE(Layout)

class TestInstalledVersions : public QObject
{
    Q_OBJECT

private:
    // Writes a one-line shell script as the program. Inside a void helper, a failing `QVERIFY`
    // only returns from the helper.
    static void makeProgram(const QString &folder, bool executable)
    {
        QDir().mkpath(folder + QStringLiteral("/bin"));
        QFile program(folder + QStringLiteral("/bin/LumivoMemory"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        // Only an executable program can be handed over to. One row leaves the owner's execute bit
        // off.
        if (executable)
            program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    }

private Q_SLOTS:
    void newerInstalledProgram_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<bool>("handsOver");

        QTest::newRow("newer installed") << Layout{} << true;
        // A pre-release of 1.6.0 still sorts above 1.5.0, so it takes over.
        QTest::newRow("newer pre-release installed")
            << Layout{.installed = QStringLiteral("1.6.0-beta.1")} << true;
        QTest::newRow("same version") << Layout{.installed = QStringLiteral("1.5.0")} << false;
        QTest::newRow("older installed") << Layout{.installed = QStringLiteral("1.4.9")} << false;
        QTest::newRow("nothing installed") << Layout{.current = Current::None} << false;
        QTest::newRow("current is a folder") << Layout{.current = Current::Folder} << false;
        QTest::newRow("current leads out of versions")
            << Layout{.current = Current::LinkOutside} << false;
        // A folder name that does not parse as a version is never handed over to, even though
        // `current` points at it.
        QTest::newRow("folder name is no version")
            << Layout{.installed = QStringLiteral("latest")} << false;
        QTest::newRow("program cannot be started") << Layout{.executable = false} << false;
        QTest::newRow("running an installed version") << Layout{.runFromVersions = true} << false;
    }

    void newerInstalledProgram()
    {
        QFETCH(Layout, layout);
        QFETCH(bool, handsOver);
        QTemporaryDir work;
        const QString root = work.filePath(QStringLiteral("root"));
        const QString versions = root + QStringLiteral("/versions/");
        // Besides the installed version, `versions/1.0.0` exists for the run-from-versions row. A
        // `2.0.0` outside `versions` exists for the link that leads out.
        makeProgram(versions + layout.installed, layout.executable);
        makeProgram(versions + QStringLiteral("1.0.0"), true);
        makeProgram(work.filePath(QStringLiteral("elsewhere/2.0.0")), true);
        const QString current = root + QStringLiteral("/current");
        switch (layout.current) {
        case Current::None:
            break;
        case Current::Link:
            // A relative link target, resolved against `root` where `current` lives.
            QVERIFY(QFile::link(QStringLiteral("versions/") + layout.installed, current));
            break;
        case Current::Folder:
            makeProgram(current, true);
            break;
        case Current::LinkOutside:
            QVERIFY(QFile::link(work.filePath(QStringLiteral("elsewhere/2.0.0")), current));
            break;
        }
        // The usual running program, outside the install folder.
        makeProgram(work.filePath(QStringLiteral("usr")), true);
        const QString running = layout.runFromVersions
                                    ? versions + QStringLiteral("1.0.0/bin/LumivoMemory")
                                    : work.filePath(QStringLiteral("usr/bin/LumivoMemory"));

        const QString program
            = lumivo::host::newerInstalledProgram(root, QStringLiteral("1.5.0"), running);
        // On a hand-over the path goes through `current`, not the folder the link resolves to.
        // Otherwise the result is an empty string.
        QCOMPARE(program,
                 handsOver ? root + QStringLiteral("/current/bin/LumivoMemory") : QString());
    }

    void leftoversOfAnUpdateCutShortAreRemoved()
    {
        QTemporaryDir work;
        const QDir root(work.path());
        makeProgram(root.filePath(QStringLiteral("versions/2.0.0")), true);
        // The leftovers of an update cut short are a `.unpack-` folder, a `.current-` link and a
        // `.download-` file. All three must go, while `current`, `versions/2.0.0` and an unrelated
        // file stay.
        makeProgram(root.filePath(QStringLiteral("versions/.unpack-Ab12Cd")), true);
        QVERIFY(QFile::link(QStringLiteral("versions/2.0.0"),
                            root.filePath(QStringLiteral("current"))));
        QVERIFY(QFile::link(QStringLiteral("versions/2.0.0"),
                            root.filePath(QStringLiteral(".current-4242-2.0.0"))));
        QFile download(root.filePath(QStringLiteral(".download-Xy34Zw.tar.gz")));
        QVERIFY(download.open(QIODevice::WriteOnly));
        download.close();
        QFile keep(root.filePath(QStringLiteral("notes.txt")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();

        removeLeftovers(root.path());
        // `Hidden` lists the dot-named entries and `System` also lists broken links, so no
        // leftover can escape the listing.
        QCOMPARE(
            root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"current", "notes.txt", "versions"}));
        QCOMPARE(QDir(root.filePath(QStringLiteral("versions")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"2.0.0"});
        // Removing the temporary link must not break `current` or what it points at.
        QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("current/bin/LumivoMemory"))));
    }

    void currentVersionIsReadFromTheLink()
    {
        QTemporaryDir work;
        QDir().mkpath(work.filePath(QStringLiteral("versions/3.1.4+build.7")));
        // A version folder alone is not enough. Without the `current` link there is no current
        // version.
        QVERIFY(!currentInstalledVersion(work.path()));
        QVERIFY(QFile::link(QStringLiteral("versions/3.1.4+build.7"),
                            work.filePath(QStringLiteral("current"))));
        const auto version = currentInstalledVersion(work.path());
        QVERIFY(version);
        // The version is read whole from the link's target, build part included.
        QCOMPARE(version->toString(), QStringLiteral("3.1.4+build.7"));
    }
};

QTEST_GUILESS_MAIN(TestInstalledVersions)
#include "tst_installed_versions.moc"
