#include "single_instance.h"

#include "scheme_link.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <utility>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#endif

namespace lumivo::host {

namespace {
constexpr int kIoTimeoutMs = 2000;
// A first instance that holds the lock but does not listen yet is still starting.
constexpr int kConnectAttempts = 10;
constexpr int kRetryDelayMs = 200;
// One line is one link; anything longer is not one of ours.
constexpr qsizetype kMaxLineBytes = 4 * kMaxLinkQueryLength;
#ifdef Q_OS_UNIX
constexpr qsizetype kMaxSocketPathBytes = 100;
#endif

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    const QByteArray user = qEnvironmentVariable("USERNAME").toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16));
#endif
}

// The link carries a sign-in: it goes to a program of this user only, never to a socket that
// someone else put where ours should be. Empty when the peer is ours.
QString foreignPeer(const QLocalSocket &socket)
{
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return QStringLiteral("the channel's owner cannot be told");
    if (peer.uid != ::getuid())
        return QStringLiteral("the channel belongs to another user (%1)").arg(peer.uid);
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(socket.socketDescriptor()), &uid, &gid) != 0)
        return QStringLiteral("the channel's owner cannot be told");
    if (uid != ::getuid())
        return QStringLiteral("the channel belongs to another user (%1)").arg(uid);
#else
    Q_UNUSED(socket); // a named pipe of this session
#endif
    return {};
}

} // namespace

InstanceChannel InstanceChannel::forCurrentUser()
{
    const QString name = QLatin1StringView(kApplicationId) + QLatin1Char('-') + userTag();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::tempPath();
    const QDir place(folder);
#ifdef Q_OS_UNIX
    // The socket lies beside the lock, in the user's own runtime folder: whoever holds the
    // lock is the one listening, and no other user can put a socket of that name first.
    // A socket's path has room for about a hundred bytes; a longer one goes by its name alone.
    const QString socket = place.filePath(name);
    const bool fits = QFile::encodeName(socket).size() < kMaxSocketPathBytes;
    return {fits ? socket : name, place.filePath(name + QStringLiteral(".lock"))};
#else
    return {name, place.filePath(name + QStringLiteral(".lock"))};
#endif
}

SingleInstance::SingleInstance(const InstanceChannel &channel, QObject *parent)
    : QObject(parent), m_channel(channel), m_lock(channel.lockPath)
{
    // Only a lock whose process has gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
    m_primary = m_lock.tryLock(0);
    if (m_primary)
        listen();
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::listen()
{
    // A channel left by a killed first instance would make the listen fail.
    QLocalServer::removeServer(m_channel.serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(8);
    if (!m_server->listen(m_channel.serverName)) {
        qWarning("Could not listen for other instances: %s",
                 qUtf8Printable(m_server->errorString()));
        return;
    }
    m_readTimeout = new QTimer(this);
    m_readTimeout->setSingleShot(true);
    m_readTimeout->setInterval(kIoTimeoutMs);
    connect(m_readTimeout, &QTimer::timeout, this, [this] {
        qWarning("Error reading incoming connection: no line within %d ms", kIoTimeoutMs);
        finishCurrent();
    });
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptNext);
}

void SingleInstance::acceptNext()
{
    if (m_current || !m_server->hasPendingConnections())
        return; // one at a time: the others wait for this one to finish
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket) {
        qWarning("Incoming connection failed: %s", qUtf8Printable(m_server->errorString()));
        return;
    }
    m_current = socket;
    m_buffer.clear();
    connect(socket, &QLocalSocket::readyRead, this, &SingleInstance::readCurrent);
    connect(socket, &QLocalSocket::errorOccurred, this, [this, socket] {
        if (socket != m_current || socket->error() == QLocalSocket::PeerClosedError)
            return;
        if (m_buffer.isEmpty() && socket->bytesAvailable() == 0)
            qWarning("Incoming connection failed: %s", qUtf8Printable(socket->errorString()));
        else
            qWarning("Error reading incoming connection: %s",
                     qUtf8Printable(socket->errorString()));
        finishCurrent();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        if (socket != m_current)
            return;
        readCurrent();
        if (m_current == socket) {
            qWarning("Error reading incoming connection: closed before the end of the line");
            finishCurrent();
        }
    });
    m_readTimeout->start();
    readCurrent();
}

void SingleInstance::readCurrent()
{
    if (!m_current)
        return;
    m_buffer += m_current->readAll();
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        if (m_buffer.size() > kMaxLineBytes) {
            qWarning("Error reading incoming connection: the line is longer than %lld bytes",
                     static_cast<long long>(kMaxLineBytes));
            finishCurrent();
        }
        return;
    }
    const QString message = QString::fromUtf8(m_buffer.first(end));
    finishCurrent();
    qInfo("%s", qUtf8Printable(loggableLink(message)));
    Q_EMIT messageReceived(message);
}

void SingleInstance::finishCurrent()
{
    m_readTimeout->stop();
    m_buffer.clear();
    if (QLocalSocket *socket = std::exchange(m_current, nullptr)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    // Later connections come in turn, after this one has been dealt with.
    QTimer::singleShot(0, this, &SingleInstance::acceptNext);
}

bool SingleInstance::sendToPrimary(const QString &message)
{
    QLocalSocket socket;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kRetryDelayMs);
        socket.connectToServer(m_channel.serverName);
        if (socket.waitForConnected(kIoTimeoutMs))
            break;
        socket.abort();
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        qWarning("Error sending message to primary instance: %s",
                 qUtf8Printable(socket.errorString()));
        return false;
    }
    if (const QString foreign = foreignPeer(socket); !foreign.isEmpty()) {
        qWarning("Error sending message to primary instance: %s", qUtf8Printable(foreign));
        return false;
    }
#ifdef Q_OS_WIN
    // This start came from the user: the first instance may take the foreground for it.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    socket.write(message.toUtf8() + '\n');
    QDeadlineTimer deadline(kIoTimeoutMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            qWarning("Error sending message to primary instance: %s",
                     qUtf8Printable(socket.errorString()));
            return false;
        }
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(deadline.remainingTime()));
    return true;
}

} // namespace lumivo::host
