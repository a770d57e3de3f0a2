#pragma once

#include <QDir>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivo::state {

// Persistent key-value storage for the stored record and the language.
class KeyValueStorage
{
public:
    virtual ~KeyValueStorage() = default;
    // Answers through done, possibly later; nullopt when the key holds nothing.
    virtual void read(const QString &key, std::function<void(std::optional<QString>)> done) = 0;
    // Synchronous read for start-up values such as the language.
    virtual std::optional<QString> readNow(const QString &key) = 0;
    // Returns false when the value could not be written; a write is all or nothing.
    virtual bool write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Writes without blocking the caller where the storage can; `done` is called on the
    // caller's thread (through `context`, and not at all once it is gone). Writes of one
    // key land in the order given; a newer value may replace one not yet written.
    virtual void writeLater(const QString &key, const QString &value, QObject *context,
                            std::function<void(bool)> done);

    // Whether what is stored under `key` reads as text (valid UTF-8); a value that does not
    // is damaged, even when what it decodes to looks sound.
    virtual bool holdsText(const QString &key) { return true; }
    // Keeps what is stored under `key` aside, unchanged, under `key` + ".damaged", so that
    // a damaged value is not lost when a new one replaces it. Returns where the copy is, for
    // the user (empty when no copy could be made).
    virtual QString keepAside(const QString &key);
    // Where `key` is stored, for the user.
    virtual QString location(const QString &key) { return key; }
};

// One file per key in a folder, each written atomically (temporary file and rename),
// so a crash mid-write leaves the previous value intact.
class FileKeyValueStorage final : public KeyValueStorage
{
public:
    explicit FileKeyValueStorage(QString directory);
    ~FileKeyValueStorage() override; // writes still waiting are finished first

    void read(const QString &key, std::function<void(std::optional<QString>)> done) override;
    std::optional<QString> readNow(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    // Durable writes (flushed to disk) happen on a writer thread of their own.
    void writeLater(const QString &key, const QString &value, QObject *context,
                    std::function<void(bool)> done) override;
    bool holdsText(const QString &key) override;
    // A byte-for-byte copy beside the value's file: "<file name>.damaged.json".
    QString keepAside(const QString &key) override;
    QString location(const QString &key) override
    {
        return QDir::toNativeSeparators(filePath(key));
    }

    QString filePath(const QString &key) const;
    QString directory() const { return m_directory; }

    // The folder used by the application: <app data>/storage.
    static QString defaultDirectory();

private:
    QString m_directory;
    std::unique_ptr<class BackgroundWriter> m_writer;
};

// Kept in memory only: tests, and rendering pages headless from a given record.
class MemoryKeyValueStorage final : public KeyValueStorage
{
public:
    void read(const QString &key, std::function<void(std::optional<QString>)> done) override
    {
        done(readNow(key));
    }
    std::optional<QString> readNow(const QString &key) override
    {
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QString &key, const QString &value) override
    {
        m_values.insert(key, value);
        return true;
    }
    void remove(const QString &key) override { m_values.remove(key); }

private:
    QHash<QString, QString> m_values;
};

} // namespace lumivo::state
