// Registering the link scheme for the current user: the desktop entry, the default handler in
// an existing mimeapps.list, the icons, and the answer of the system's own query tool.
#include "host/desktop_registration.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::host;

namespace {
// The MIME type under which a desktop registers a handler for the `com.lumivo.memory` link scheme.
const QString kType = QStringLiteral("x-scheme-handler/com.lumivo.memory");
const QString kHandler = QStringLiteral("com.lumivo.memory.desktop");

// Returns an empty string when the file cannot be opened, so a missing file makes the `contains`
// checks fail instead of stopping the test.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

class TestDesktopRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultHandlerKeepsTheRest_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString line = kType + "=" + kHandler;
        // Empty input gains a `Default Applications` section holding only the handler line.
        QTest::newRow("empty") << ""
                               << "[Default Applications]\n" + line + "\n";
        // Other sections are left as they are. The new section is added after them, separated by a
        // blank line.
        QTest::newRow("other sections")
            << "[Added Associations]\ntext/plain=gedit.desktop\n"
            << "[Added Associations]\ntext/plain=gedit.desktop\n\n[Default Applications]\n" + line
                   + "\n";
        // In an existing section the line goes after its last entry, before the blank line and the
        // next section.
        QTest::newRow("appended to the section, before the next")
            << "[Default Applications]\ntext/html=firefox.desktop\n\n[Removed Associations]\nx=y\n"
            << "[Default Applications]\ntext/html=firefox.desktop\n" + line
                   + "\n\n[Removed Associations]\nx=y\n";
        // The first entry for the type is replaced in place and any later entries for it are
        // dropped. Other entries keep their order.
        QTest::newRow("replaced, duplicates dropped")
            << "[Default Applications]\n" + kType + "=old.desktop\na/b=c.desktop\n" + kType
                   + "=older.desktop\n"
            << "[Default Applications]\n" + line + "\na/b=c.desktop\n";
        // A missing final newline is supplied before the handler line is appended.
        QTest::newRow("no final newline")
            << "[Default Applications]\na/b=c.desktop"
            << "[Default Applications]\na/b=c.desktop\n" + line + "\n";
    }
    void defaultHandlerKeepsTheRest()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(withDefaultHandler(before, kType, kHandler), after);
        // Applying the change to its own result gives the same text, so running registration again
        // changes nothing.
        QCOMPARE(withDefaultHandler(after, kType, kHandler), after); // settled
    }

    void execLineQuotesOddPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/lumivo/LumivoMemory"
                               << "Exec=/opt/lumivo/LumivoMemory %u";
        QTest::newRow("space") << "/home/a b/LumivoMemory"
                               << "Exec=\"/home/a b/LumivoMemory\" %u";
        // As written in the entry, `$` and `"` each get a backslash that is itself doubled, and
        // `%` becomes `%%`. The whole path is quoted because of those characters.
        QTest::newRow("dollar, quote, percent") << "/x/$a\"b%c"
                                                << "Exec=\"/x/\\\\$a\\\\\"b%%c\" %u";
    }
    void execLineQuotesOddPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        // Splitting into lines makes the checks match whole lines, not substrings of longer ones.
        const QStringList lines = desktopEntryText(path).split('\n');
        QVERIFY(lines.contains(exec));
        QVERIFY(lines.contains("MimeType=" + kType + ";"));
    }

    // Into a user's folders that already hold other defaults; the system's query tool, when
    // there is one, names our entry as the scheme's handler.
    void registersForTheUser()
    {
        // Stands in for the user's home. All three places lie inside it, so nothing outside is
        // touched.
        QTemporaryDir home;
        const RegistrationPlaces places{home.filePath("data/applications"),
                                        home.filePath("config/mimeapps.list"),
                                        home.filePath("data/icons/hicolor")};
        // Only the config folder is made here. `registerLinkScheme` must create the data folders
        // itself.
        QVERIFY(QDir().mkpath(home.filePath("config")));
        QFile list(places.mimeappsPath);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Default Applications]\ntext/html=browser.desktop\n");
        list.close();

        // An empty string means success. Any text is the reason registration failed.
        QCOMPARE(registerLinkScheme("/opt/lumivo/LumivoMemory", places), QString());
        QVERIFY(readAll(places.applicationsDir + "/" + kHandler).contains("Exec=/opt/lumivo/"));
        const QString mimeapps = readAll(places.mimeappsPath);
        QVERIFY(mimeapps.contains("text/html=browser.desktop\n"));
        QVERIFY(mimeapps.contains(kType + "=" + kHandler + "\n"));
        // A second run over files it already wrote must also succeed.
        QCOMPARE(registerLinkScheme("/opt/lumivo/LumivoMemory", places), QString()); // again
        // The entry names its icon by the scheme; the theme folder has it in each size.
        QVERIFY(readAll(places.applicationsDir + "/" + kHandler)
                    .contains("\nIcon=com.lumivo.memory\n"));
        // Each bundled resource goes into its theme size folder. The `@2x` picture of 128 fills
        // the 256x256 folder.
        for (const auto &[resource, size] : {std::pair{"32x32.png", "32x32"},
                                             std::pair{"128x128.png", "128x128"},
                                             std::pair{"128x128@2x.png", "256x256"}}) {
            QFile carried(QStringLiteral(":/icons/") + resource);
            QFile installed(places.iconThemeDir + "/" + size + "/apps/com.lumivo.memory.png");
            QVERIFY(carried.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly));
            QCOMPARE(installed.readAll(), carried.readAll());
        }

        // The last check needs the system tool, so machines without it skip only that part.
        const QString query = QStandardPaths::findExecutable("xdg-mime");
        if (query.isEmpty())
            QSKIP("no xdg-mime on this machine");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the tool at the temporary folders, so it reads the list and entry just written.
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        // Without the desktop hints, `xdg-mime` does not switch to a desktop-specific lookup and
        // reads the `mimeapps.list` files.
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.remove("DESKTOP_SESSION");
        process.setProcessEnvironment(environment);
        process.start(query, {"query", "default", kType});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), kHandler);
    }

    // A folder that cannot be made is reported, not thrown or ignored.
    void failureIsReported()
    {
        QTemporaryDir home;
        // A plain file named `file`, so the folder `file/applications` cannot be created beneath
        // it.
        QFile blocker(home.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // No icon folder is given. The registration fails before icons are needed.
        const RegistrationPlaces places{
            home.filePath("file/applications"), home.filePath("config/mimeapps.list"), QString()};
        QVERIFY(!registerLinkScheme("/opt/lumivo/LumivoMemory", places).isEmpty());
        // The list is not written when the entry folder fails, so a failed registration leaves the
        // default handler untouched.
        QVERIFY(!QFile::exists(places.mimeappsPath));
    }
};

QTEST_GUILESS_MAIN(TestDesktopRegistration)
#include "tst_desktop_registration.moc"
