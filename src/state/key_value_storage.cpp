#include "key_value_storage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace lumivo::state {

FileKeyValueStorage::FileKeyValueStorage(QString directory)
    : m_directory(std::move(directory))
{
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
    if (!QDir().mkpath(m_directory))
        return false;
    QSaveFile file(filePath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = value.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void FileKeyValueStorage::remove(const QString &key)
{
    QFile::remove(filePath(key));
}

} // namespace lumivo::state
