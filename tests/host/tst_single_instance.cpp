// One program per user: who is first, the hand-over of a line, and locks left by the dead.
#include "host/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace lumivo::host;

namespace {

// The channel and lock of one test, in a folder of its own.
struct TestChannel
{
    // Each test gets fresh paths in a folder that is deleted with it, so no lock or socket is left
    // over between tests.
    QTemporaryDir folder;
    InstanceChannel channel()
    {
        // Every call builds the same two paths from the folder, so the objects made in one test
        // share one channel and one lock.
        return {folder.filePath(QStringLiteral("channel")),
                folder.filePath(QStringLiteral("lock"))};
    }
};

// A process id that has ended.
qint64 deadPid()
{
    // Runs "true" to completion to obtain a process id that is no longer alive.
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    // When processId() reads 0 after the process has finished, 999999 is used in its place.
    return process.processId() ? process.processId() : 999999;
}

// The probe as its own process: it prints its role on its first line.
class Probe
{
public:
    Probe(const InstanceChannel &channel, const QString &text = {})
    {
        QStringList arguments{channel.serverName, channel.lockPath};
        // A null text adds no argument, so the probe only takes its role. An empty but non-null
        // text would still be passed on.
        if (!text.isNull())
            arguments << text;
        process.start(QStringLiteral(LUMIVO_SINGLE_INSTANCE_PROBE), arguments);
    }
    ~Probe()
    {
        // A probe still running at the end, for example after a failed check, is killed so it no
        // longer holds the lock or the channel.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // The next line of its output, or empty after a few seconds.
    QString line(int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        // Waits until a whole line is buffered, the deadline passes, or the process ends with
        // nothing more to read.
        while (!process.canReadLine() && !deadline.hasExpired()) {
            // At least 1 ms is passed, so a deadline that has just expired never becomes a zero or
            // negative wait.
            if (!process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))
                && process.state() == QProcess::NotRunning)
                break;
        }
        // Returns whatever is buffered, which may be a partial line, or empty after a timeout.
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    bool finishedWithZero()
    {
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    QProcess process;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows cover a link, a null text (no argument) and non-ASCII text including an emoji, to
    // check that UTF-8 arrives intact.
    void firstIsPrimaryAndReceivesTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("link") << QStringLiteral("com.lumivo.memory://id=1&fullName=Saraa+Bat");
        QTest::newRow("no argument") << QString();
        QTest::newRow("not ASCII") << QString::fromUtf8("com.lumivo.memory://fullName=Сараа 😀");
    }

    void firstIsPrimaryAndReceivesTheLine()
    {
        QFETCH(QString, text);
        TestChannel test;
        SingleInstance first(test.channel());
        QVERIFY(first.isPrimary());
        // The spy records each messageReceived; the test's event loop then lets the primary read
        // the connection.
        QSignalSpy received(&first, &SingleInstance::messageReceived);

        SingleInstance second(test.channel());
        QVERIFY(!second.isPrimary());
        // The primary logs each received text at info level, and that exact text is expected here.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(text));
        // The first answers from the event loop, which the sender does not need.
        QVERIFY(second.sendToPrimary(text));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), text);
        // The line terminator used on the wire must not appear in the delivered text.
        QVERIFY(text.isEmpty() || !received.at(0).at(0).toString().endsWith(u'\n'));
    }

    void linesFromSeveralSendersAllArrive()
    {
        TestChannel test;
        SingleInstance first(test.channel());
        QSignalSpy received(&first, &SingleInstance::messageReceived);
        // Connections that wait in turn while the first is being read.
        QList<QLocalSocket *> senders;
        // The three connections are opened before the event loop runs, so the primary finds them
        // queued.
        for (int i = 0; i < 3; ++i) {
            auto *socket = new QLocalSocket(this);
            socket->connectToServer(test.channel().serverName);
            QVERIFY(socket->waitForConnected(2000));
            // Only the text up to the first newline is a message, and the trailing "ignored" must
            // be dropped.
            socket->write(QByteArray("line ") + QByteArray::number(i) + "\nignored");
            senders << socket;
        }
        QTRY_COMPARE(received.size(), 3);
        QStringList lines;
        for (const QList<QVariant> &signal : std::as_const(received))
            lines << signal.at(0).toString();
        // The order in which the connections are read is not fixed, so the lines are sorted before
        // they are compared.
        lines.sort();
        QCOMPARE(lines, QStringList({"line 0", "line 1", "line 2"}));
        // The sockets have this object as parent, so they are freed even if an earlier check
        // returns first.
        qDeleteAll(senders);
    }

    void silentOrCutConnectionsAreDroppedAndLogged()
    {
        TestChannel test;
        SingleInstance first(test.channel());
        QSignalSpy received(&first, &SingleInstance::messageReceived);

        QLocalSocket cut;
        cut.connectToServer(test.channel().serverName);
        QVERIFY(cut.waitForConnected(2000));
        // Bytes without a newline, followed by a disconnect, must be reported as cut, and nothing
        // may be emitted.
        cut.write("no line end");
        QVERIFY(cut.waitForBytesWritten(2000));
        QTest::ignoreMessage(
            QtWarningMsg, "Error reading incoming connection: closed before the end of the line");
        cut.disconnectFromServer();

        QLocalSocket silent;
        silent.connectToServer(test.channel().serverName);
        QVERIFY(silent.waitForConnected(2000));
        // A connection that sends nothing is closed by the primary after its 2000 ms limit. The
        // 5000 ms wait leaves margin for that.
        QTest::ignoreMessage(QtWarningMsg,
                             "Error reading incoming connection: no line within 2000 ms");
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);

        // The first still listens after both.
        SingleInstance later(test.channel());
        // A later sender must still get through, and it must be the only message the spy has seen.
        QVERIFY(later.sendToPrimary(QStringLiteral("after")));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QString("after"));
    }

    void noPrimaryListeningIsLoggedAndFails()
    {
        TestChannel test;
        // Someone alive holds the lock but never listens: this very process.
        QLockFile holder(test.channel().lockPath);
        // A timeout of 0 makes tryLock fail at once instead of waiting. Success means this live
        // process owns the lock.
        QVERIFY(holder.tryLock(0));
        SingleInstance second(test.channel());
        QVERIFY(!second.isPrimary());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Error sending message to primary instance: .+"));
        // With the lock held and nothing listening, sending must fail and log why.
        QVERIFY(!second.sendToPrimary(QStringLiteral("lost")));
    }

    void aLockAndChannelLeftByTheDeadAreTakenOver()
    {
        TestChannel test;
        const InstanceChannel channel = test.channel();
        {
            QFile lock(channel.lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            // Writes a lock file in the line layout that QLockFile uses, with a process id that
            // has ended, so the lock reads as stale.
            lock.write(QByteArray::number(deadPid()) + '\n'
                       + QCoreApplication::applicationName().toUtf8() + '\n'
                       + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                       + '\n' + QSysInfo::bootUniqueId() + '\n');
            // A plain file sits where the server socket would be, standing for a channel left
            // behind.
            QFile socket(channel.serverName);
            QVERIFY(socket.open(QIODevice::WriteOnly));
        }
        // Despite both leftovers, the first instance must win the lock, listen, and receive from
        // the second.
        SingleInstance first(channel);
        QVERIFY(first.isPrimary());
        QSignalSpy received(&first, &SingleInstance::messageReceived);
        SingleInstance second(channel);
        QVERIFY(!second.isPrimary());
        QVERIFY(second.sendToPrimary(QStringLiteral("hello")));
        QTRY_COMPARE(received.size(), 1);
    }

    void twoProcessesStartedTogether()
    {
        TestChannel test;
        const QString link = QStringLiteral("com.lumivo.memory://id=7&fullName=A+B");
        // Both probes start at almost the same moment with the same link, so they race for the
        // lock.
        Probe a(test.channel(), link);
        Probe b(test.channel(), link);
        const QString roleA = a.line();
        const QString roleB = b.line();
        QStringList roles{roleA, roleB};
        roles.sort();
        QCOMPARE(roles, QStringList({"primary", "sent"}));
        // Exactly one probe must print "primary" and the other "sent"; which one wins is not
        // fixed.
        Probe &primary = roleA == QLatin1String("primary") ? a : b;
        Probe &secondary = roleA == QLatin1String("primary") ? b : a;
        QVERIFY(secondary.finishedWithZero());
        // The primary prints the received link after the sender has exited with 0.
        QCOMPARE(primary.line(), "received " + link);
        QVERIFY(primary.finishedWithZero());
    }

    void aKilledPrimaryIsReplaced()
    {
        TestChannel test;
        auto killed = std::make_unique<Probe>(test.channel());
        QCOMPARE(killed->line(), QString("primary"));
        killed->process.kill(); // SIGKILL: the lock file and the channel stay behind
        QVERIFY(killed->process.waitForFinished(5000));
        // The lock file must still exist, which shows that the takeover below has a stale lock to
        // handle.
        QVERIFY(QFile::exists(test.channel().lockPath));
        // Destroys the probe before the next one starts; it has already ended.
        killed.reset();

        Probe next(test.channel());
        QCOMPARE(next.line(), QString("primary"));
        Probe sender(test.channel(), QStringLiteral("again"));
        QCOMPARE(sender.line(), QString("sent"));
        QVERIFY(sender.finishedWithZero());
        // The new primary must receive the line, which shows that it listens on the channel the
        // dead one left behind.
        QCOMPARE(next.line(), QString("received again"));
    }

    // Someone else's program listens where ours should: the link, with its sign-in, is not
    // sent to it.
    void aChannelOfAnotherUserGetsNothing()
    {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // Starting a process under another user needs root privileges and the setpriv tool.
        if (::getuid() != 0 || setpriv.isEmpty())
            QSKIP("needs root and setpriv to start a process as another user");
        const QStringList asNobody{"--reuid=65534", "--regid=65534", "--clear-groups"};
        TestChannel test;
        // Opens the folder to every user, so the other user can create its socket and lock inside
        // it.
        QFile::setPermissions(test.folder.path(), QFileDevice::Permissions(0x7777));
        // A copy the other user can reach, wherever the build folder is.
        const QString probe = test.folder.filePath(QStringLiteral("probe"));
        QVERIFY(QFile::copy(QStringLiteral(LUMIVO_SINGLE_INSTANCE_PROBE), probe));
        // The copy must be executable and readable by the other user.
        QFile::setPermissions(probe, QFileDevice::Permissions(0x7555));
        const InstanceChannel channel = test.channel();
        QProcess other;
        // The probe runs as user and group 65534, with no supplementary groups, and takes the role
        // of primary first.
        other.start(setpriv, asNobody + QStringList{probe, channel.serverName, channel.lockPath});
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("primary"));

        SingleInstance ours(channel);
        // Our instance cannot take the lock the other user holds.
        QVERIFY(!ours.isPrimary());
        QTest::ignoreMessage(QtWarningMsg,
                             "Error sending message to primary instance: the channel belongs to "
                             "another user (65534)");
        QVERIFY(!ours.sendToPrimary(QStringLiteral("com.lumivo.memory://refreshToken=secret")));
        // The other process must print nothing more, so no "received" line with the token ever
        // appears.
        QVERIFY(!other.waitForReadyRead(1000));
        // The other process is killed here because a primary probe keeps running while it waits
        // for lines.
        other.kill();
        other.waitForFinished();
    }

    void aSenderWithoutPrimaryStillEndsWithZero()
    {
        TestChannel test;
        // A live lock owner that never listens makes the probe's send fail.
        QLockFile holder(test.channel().lockPath);
        QVERIFY(holder.tryLock(0));
        Probe orphan(test.channel(), QStringLiteral("x"));
        // A probe that could not hand over its line prints "not sent" but still exits with 0.
        QCOMPARE(orphan.line(), QString("not sent"));
        QVERIFY(orphan.finishedWithZero());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
