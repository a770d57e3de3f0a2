#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumivo::net {

enum class SecretStatus {
    Ok,
    NotFound,    // a read or removal found nothing under the key
    Unavailable, // no protected store answers on this machine
    Failed,      // the store answered with an error (access denied, a broken file ...)
};

struct SecretResult
{
    SecretStatus status = SecretStatus::Ok;
    QString value; // a read's value
    QString error; // what went wrong, never containing a value
};
using SecretDone = std::function<void(const SecretResult &)>;

// A per-user protected store for credentials. Answers may come later, always on the
// caller's thread; operations of one store complete in the order they were started.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual void read(const QString &key, SecretDone done) = 0;
    virtual void write(const QString &key, const QString &value, SecretDone done) = 0;
    virtual void remove(const QString &key, SecretDone done) = 0;
};

// Kept in memory: tests and headless tools.
class MemorySecretStore final : public SecretStore
{
public:
    void read(const QString &key, SecretDone done) override;
    void write(const QString &key, const QString &value, SecretDone done) override;
    void remove(const QString &key, SecretDone done) override;

    // Every operation answers this status instead, when set (tests of failures).
    std::optional<SecretStatus> failWith;
    QHash<QString, QString> values;
};

// One JSON object in a file only its owner may read or write (mode 0600), replaced
// atomically on every change. Used where no protected store answers.
class FileSecretStore final : public SecretStore
{
public:
    explicit FileSecretStore(QString filePath);

    void read(const QString &key, SecretDone done) override;
    void write(const QString &key, const QString &value, SecretDone done) override;
    void remove(const QString &key, SecretDone done) override;

    QString filePath() const { return m_path; }
    // <application data folder>/credentials.json
    static QString defaultFilePath();

private:
    std::optional<QHash<QString, QString>> load(QString *error) const;
    QString save(const QHash<QString, QString> &values) const;

    QString m_path;
};

// The platform's protected store through QtKeychain, under one service name.
class KeychainSecretStore final : public QObject, public SecretStore
{
    Q_OBJECT
public:
    explicit KeychainSecretStore(QString service, QObject *parent = nullptr);

    void read(const QString &key, SecretDone done) override;
    void write(const QString &key, const QString &value, SecretDone done) override;
    void remove(const QString &key, SecretDone done) override;

private:
    QString m_service;
};

// Uses the primary store unless it turns out to be unavailable on the first operation; then
// every operation of this run goes to the fallback, and one line says so in the log. Operations
// started before that is known wait, in order.
class FallbackSecretStore final : public SecretStore
{
public:
    FallbackSecretStore(std::unique_ptr<SecretStore> primary,
                        std::unique_ptr<SecretStore> fallback);
    ~FallbackSecretStore() override;

    void read(const QString &key, SecretDone done) override;
    void write(const QString &key, const QString &value, SecretDone done) override;
    void remove(const QString &key, SecretDone done) override;

    enum class Choice { Undecided, Primary, Fallback };
    Choice choice() const;

private:
    struct State;
    using Operation = std::function<void(SecretStore &, SecretDone)>;
    void submit(Operation operation, SecretDone done);

    std::shared_ptr<State> m_state;
};

// The store used by the application: the platform keychain, else the owner-only file.
std::unique_ptr<SecretStore> makeDefaultSecretStore();

} // namespace lumivo::net
