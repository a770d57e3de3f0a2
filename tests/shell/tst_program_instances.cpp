// The program itself, started as a user's desktop starts it: a second start hands its link to
// the first and ends, the first opens the sign-in from it, the link scheme is registered for
// the user, and a newer version that the update installed runs in place of an older copy.
#include "host/desktop_registration.h"
#include "state/persistence.h"
#include "state/views.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace lumivo;

namespace {

const QString kLink = QStringLiteral(
    "com.lumivo.memory://id=42&fullName=Saraa+Bat&email=s%40example.com&userNo=7"
    "&refreshToken=secret-refresh-token&avatar=https%3A%2F%2Fcdn.example.com%2Fa.png"
    "&height=64&width=64&ext=png&hash=abc");

// A user of its own: home, data, configuration and runtime folders in one temporary folder,
// and server addresses where nothing answers.
class User
{
public:
    User()
    {
        for (const char *folder : {"home", "data", "config", "cache", "run"})
            QDir().mkpath(m_folder.filePath(QLatin1String(folder)));
        QFile::setPermissions(m_folder.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
        m_closed.listen(QHostAddress::LocalHost, 0);
        const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(m_closed.serverPort());
        m_environment = QProcessEnvironment::systemEnvironment();
        // No session bus: credentials go to the program's own protected file.
        m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("HOME"), path("home"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        for (const char *variable : {"LUMIVO_CONTENT_ENDPOINT",
                                     "LUMIVO_ACCOUNT_ENDPOINT",
                                     "LUMIVO_SCHOOL_ENDPOINT",
                                     "LUMIVO_RESOURCE_SERVER"})
            m_environment.insert(QLatin1String(variable), nowhere);
        m_environment.insert(QStringLiteral("LUMIVO_UPDATE_ENDPOINT"),
                             nowhere + QStringLiteral("/manifest.json"));
        m_environment.insert(QStringLiteral("LUMIVO_UPDATES"), QStringLiteral("off"));
    }

    QString path(const char *name) const { return m_folder.filePath(QLatin1String(name)); }
    QProcessEnvironment &environment() { return m_environment; }

    // The socket of the first instance, once it listens.
    QString channel() const
    {
        return path("run") + QStringLiteral("/com.lumivo.memory-") + QString::number(::getuid());
    }

    // The process that holds the instance lock, 0 when none does.
    qint64 lockHolder() const
    {
        QFile lock(channel() + QStringLiteral(".lock"));
        return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
    }

    std::optional<state::AppState> storedState() const
    {
        QFile file(path("data")
                   + QStringLiteral("/LumivoMemory/storage/persist%3Alumivo-memory.json"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return state::decodeStoredRecord(QString::fromUtf8(file.readAll()), state::AppState{});
    }

private:
    QTemporaryDir m_folder;
    QTcpServer m_closed;
    QProcessEnvironment m_environment;
};

class Program
{
public:
    Program(User &user, const QStringList &arguments)
    {
        m_process.setProcessEnvironment(user.environment());
        m_process.start(QStringLiteral(LUMIVO_PROGRAM), arguments);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }
    bool endsWith(int code, int timeoutMs = 15000)
    {
        return m_process.waitForFinished(timeoutMs)
               && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == code;
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QString m_log;
};

} // namespace

class TestProgramInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSecondStartHandsItsLinkToTheFirst()
    {
        User user;
        Program first(user, {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.channel()), 15000);

        Program second(user, {kLink});
        QVERIFY2(second.endsWith(0), qPrintable(second.log()));
        QVERIFY(first.running());

        // The first opened the sign-in with the link's fields, and the account is in.
        std::optional<state::AppState> stored;
        QTRY_VERIFY_WITH_TIMEOUT((stored = user.storedState())
                                     && state::UserView(*stored).id() == QStringLiteral("42"),
                                 15000);
        QCOMPARE(state::GeneralView(*stored).mode(), state::Mode::Graduated);
        QCOMPARE(
            state::UserView(*stored).avatar(),
            QStringLiteral("https://cdn.example.com/a.png&height=64&width=64&ext=png&hash=abc"));
        // The link is in the log, its token is not.
        QTRY_VERIFY(first.log().contains(QStringLiteral("refreshToken=(hidden)")));
        QVERIFY(!first.log().contains(QStringLiteral("secret-refresh-token")));

        // Links of the scheme now open this program, for this user.
        QFile entry(user.path("data") + QStringLiteral("/applications/com.lumivo.memory.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(entry.readAll()),
                 host::desktopEntryText(QStringLiteral(LUMIVO_PROGRAM)));
        QVERIFY(
            QFile::exists(user.path("data")
                          + QStringLiteral("/icons/hicolor/128x128/apps/com.lumivo.memory.png")));
        QFile mimeapps(user.path("config") + QStringLiteral("/mimeapps.list"));
        QVERIFY(mimeapps.open(QIODevice::ReadOnly));
        QVERIFY(mimeapps.readAll().contains(
            "x-scheme-handler/com.lumivo.memory=com.lumivo.memory.desktop"));
    }

    // A first instance that was killed leaves its lock and socket; the next start takes over.
    void aStartAfterAKilledFirstBecomesTheFirst()
    {
        User user;
        {
            Program killed(user, {});
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.channel()), 15000);
            killed.process().kill();
            QVERIFY(killed.process().waitForFinished(5000));
        }
        QVERIFY(QFile::exists(user.channel()));

        Program next(user, {});
        QTRY_COMPARE_WITH_TIMEOUT(user.lockHolder(), next.process().processId(), 15000);
        Program later(user, {QStringLiteral("com.lumivo.memory://id=7")});
        QVERIFY2(later.endsWith(0), qPrintable(later.log()));
        QTRY_VERIFY(next.log().contains(QStringLiteral("com.lumivo.memory://id=7")));
    }

    // This copy is older than the one the update installed for the user: that one runs instead,
    // with the same arguments, in the same process.
    void aNewerInstalledVersionRunsInstead()
    {
        User user;
        const QString root = user.path("data") + QStringLiteral("/lumivo-memory");
        const QString bin = root + QStringLiteral("/versions/99.0.0/bin");
        QVERIFY(QDir().mkpath(bin));
        QFile newer(bin + QStringLiteral("/LumivoMemory"));
        QVERIFY(newer.open(QIODevice::WriteOnly));
        newer.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$HOME/newer-ran\"\nexit 7\n");
        newer.close();
        newer.setPermissions(newer.permissions() | QFileDevice::ExeOwner);
        QVERIFY(QFile::link(QStringLiteral("versions/99.0.0"), root + QStringLiteral("/current")));
        user.environment().remove(QStringLiteral("LUMIVO_UPDATES"));
        user.environment().insert(QStringLiteral("LUMIVO_UPDATE_INSTALL_ROOT"), root);

        Program started(user, {kLink});
        QVERIFY2(started.endsWith(7), qPrintable(started.log()));
        QFile ran(user.path("home") + QStringLiteral("/newer-ran"));
        QVERIFY(ran.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ran.readAll()),
                 root + QStringLiteral("/current/bin/LumivoMemory\n") + kLink + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(user.channel()));
    }
};

QTEST_GUILESS_MAIN(TestProgramInstances)
#include "tst_program_instances.moc"
