#include "key_value_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

namespace lumivo::state {

void KeyValueStorage::writeLater(const QString &key, const QString &value, QObject *context,
                                 std::function<void(bool)> done)
{
    const bool ok = write(key, value);
    QMetaObject::invokeMethod(context, [done = std::move(done), ok] { done(ok); },
                              Qt::QueuedConnection);
}

QString KeyValueStorage::keepAside(const QString &key)
{
    const QString aside = key + QStringLiteral(".damaged");
    const std::optional<QString> value = readNow(key);
    return value && write(aside, *value) ? location(aside) : QString();
}

namespace {
// The stored values hold student codes that work as credentials: only the owner may read them.
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool makeOwnerOnlyFolder(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kOwnerOnlyFolder);
}
} // namespace

// One thread that writes values in arrival order, keeping only the newest value of a
// key that has not been written yet.
class BackgroundWriter : public QObject
{
public:
    explicit BackgroundWriter(FileKeyValueStorage &storage)
        : m_storage(storage)
    {
        m_thread.setObjectName(QStringLiteral("storage writer"));
        moveToThread(&m_thread);
        m_thread.start(QThread::LowPriority);
    }

    ~BackgroundWriter() override
    {
        m_thread.quit();
        m_thread.wait();
        drain(); // anything that was still waiting is written before the program ends
    }

    void submit(const QString &key, const QString &value, QObject *context,
                std::function<void(bool)> done)
    {
        QMutexLocker lock(&m_mutex);
        for (Job &job : m_jobs) {
            if (job.key == key) {
                job.value = value;
                job.callbacks.append({context, std::move(done)});
                return;
            }
        }
        m_jobs.append({key, value, {{context, std::move(done)}}});
        if (!m_scheduled) {
            m_scheduled = true;
            QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
        }
    }

private:
    struct Callback
    {
        QPointer<QObject> context;
        std::function<void(bool)> done;
    };
    struct Job
    {
        QString key;
        QString value;
        QList<Callback> callbacks;
    };

    void drain()
    {
        for (;;) {
            Job job;
            {
                QMutexLocker lock(&m_mutex);
                if (m_jobs.isEmpty()) {
                    m_scheduled = false;
                    return;
                }
                job = m_jobs.takeFirst();
            }
            const bool ok = m_storage.write(job.key, job.value);
            for (Callback &callback : job.callbacks) {
                if (callback.context) {
                    QMetaObject::invokeMethod(callback.context,
                                              [done = std::move(callback.done), ok] { done(ok); },
                                              Qt::QueuedConnection);
                }
            }
        }
    }

    FileKeyValueStorage &m_storage;
    QThread m_thread;
    QMutex m_mutex;
    QList<Job> m_jobs;
    bool m_scheduled = false;
};

FileKeyValueStorage::FileKeyValueStorage(QString directory)
    : m_directory(std::move(directory))
{
}

FileKeyValueStorage::~FileKeyValueStorage() = default;

void FileKeyValueStorage::writeLater(const QString &key, const QString &value, QObject *context,
                                     std::function<void(bool)> done)
{
    if (!m_writer)
        m_writer = std::make_unique<BackgroundWriter>(*this);
    m_writer->submit(key, value, context, std::move(done));
}

QString FileKeyValueStorage::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/storage");
}

QString FileKeyValueStorage::filePath(const QString &key) const
{
    // Keys are percent-encoded so that no key can name a path outside the folder.
    QByteArray name = QUrl::toPercentEncoding(key, QByteArray(), QByteArrayLiteral("."));
    return m_directory + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".json");
}

std::optional<QString> FileKeyValueStorage::readNow(const QString &key)
{
    QFile file(filePath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

void FileKeyValueStorage::read(const QString &key, std::function<void(std::optional<QString>)> done)
{
    done(readNow(key));
}

bool FileKeyValueStorage::write(const QString &key, const QString &value)
{
    if (!makeOwnerOnlyFolder(m_directory))
        return false;
    QSaveFile file(filePath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before a byte is written; the rename keeps the permissions.
    file.setPermissions(kOwnerOnlyFile);
    const QByteArray bytes = value.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool FileKeyValueStorage::holdsText(const QString &key)
{
    QFile file(filePath(key));
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing stored is not damage
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    return !decoder.hasError();
}

QString FileKeyValueStorage::keepAside(const QString &key)
{
    const QString from = filePath(key);
    QString to = from;
    to.replace(to.size() - 5, 5, QStringLiteral(".damaged.json"));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
    QSaveFile copy(to);
    if (!copy.open(QIODevice::WriteOnly))
        return {};
    copy.setPermissions(kOwnerOnlyFile);
    if (copy.write(bytes) != bytes.size()) {
        copy.cancelWriting();
        return {};
    }
    return copy.commit() ? QDir::toNativeSeparators(to) : QString();
}

void FileKeyValueStorage::remove(const QString &key)
{
    QFile::remove(filePath(key));
}

} // namespace lumivo::state
