#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace lumivo::host {

// Where the instances of one user meet: the local channel and the lock file that decides
// which instance listens on it (a second listen on a live channel would steal it).
struct InstanceChannel
{
    QString serverName;
    QString lockPath;

    // "com.lumivo.memory-<user>" with its lock in the user's runtime (or temporary) folder; on
    // Unix the socket is there too, on Windows the channel is a named pipe.
    static InstanceChannel forCurrentUser();
};

// One running program per user. The first instance holds the lock and listens; any later one
// sends its text (the link it was started with) to the first and ends. A lock left by a
// process that has died is taken over, and so is the channel it left behind.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const InstanceChannel &channel = InstanceChannel::forCurrentUser(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    bool isPrimary() const { return m_primary; }
    const InstanceChannel &channel() const { return m_channel; }

    // From a later instance: one line to the first. A failure is logged; false then.
    // While the first is still starting (lock held, nobody listening) it is tried again.
    bool sendToPrimary(const QString &message);

Q_SIGNALS:
    // In the first instance: the line another instance sent, without its line end.
    void messageReceived(const QString &message);

private:
    void listen();
    void acceptNext();
    void readCurrent();
    void finishCurrent();

    InstanceChannel m_channel;
    QLockFile m_lock;
    bool m_primary = false;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_current = nullptr;
    QTimer *m_readTimeout = nullptr;
    QByteArray m_buffer;
};

} // namespace lumivo::host
