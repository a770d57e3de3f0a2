#include "secret_store.h"

#include <qt6keychain/keychain.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <deque>

namespace lumivo::net {

Q_LOGGING_CATEGORY(lcSecrets, "lumivo.accounts.secrets")

// --- MemorySecretStore ------------------------------------------------------------------

void MemorySecretStore::read(const QString &key, SecretDone done)
{
    if (failWith)
        return done({*failWith, {}, QStringLiteral("failing on purpose")});
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        return done({SecretStatus::NotFound, {}, {}});
    done({SecretStatus::Ok, *it, {}});
}

void MemorySecretStore::write(const QString &key, const QString &value, SecretDone done)
{
    if (failWith)
        return done({*failWith, {}, QStringLiteral("failing on purpose")});
    values.insert(key, value);
    done({});
}

void MemorySecretStore::remove(const QString &key, SecretDone done)
{
    if (failWith)
        return done({*failWith, {}, QStringLiteral("failing on purpose")});
    done({values.remove(key) ? SecretStatus::Ok : SecretStatus::NotFound, {}, {}});
}

// --- FileSecretStore --------------------------------------------------------------------

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecretStore::FileSecretStore(QString filePath) : m_path(std::move(filePath)) {}

QString FileSecretStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/credentials.json");
}

std::optional<QHash<QString, QString>> FileSecretStore::load(QString *error) const
{
    QHash<QString, QString> values;
    QFile file(m_path);
    if (!file.exists())
        return values;
    // A file that others may read is made private again before it is read.
    if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        && !file.setPermissions(kOwnerOnly)) {
        *error = QStringLiteral("the credentials file cannot be made private");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the credentials file cannot be read: %1").arg(file.errorString());
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        *error = QStringLiteral("the credentials file is damaged");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it->isString())
            values.insert(it.key(), it->toString());
    }
    return values;
}

QString FileSecretStore::save(const QHash<QString, QString> &values) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return QStringLiteral("the folder of the credentials file cannot be created");
    QJsonObject object;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        object.insert(it.key(), it.value());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("the credentials file cannot be written: %1").arg(file.errorString());
    // Owner-only before a byte is written; the rename keeps the mode.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return QStringLiteral("the credentials file cannot be made private");
    }
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return QStringLiteral("the credentials file cannot be written: %1").arg(file.errorString());
    return {};
}

void FileSecretStore::read(const QString &key, SecretDone done)
{
    QString error;
    const auto values = load(&error);
    if (!values)
        return done({SecretStatus::Failed, {}, error});
    const auto it = values->constFind(key);
    if (it == values->constEnd())
        return done({SecretStatus::NotFound, {}, {}});
    done({SecretStatus::Ok, *it, {}});
}

void FileSecretStore::write(const QString &key, const QString &value, SecretDone done)
{
    QString error;
    auto values = load(&error);
    if (!values)
        return done({SecretStatus::Failed, {}, error});
    values->insert(key, value);
    error = save(*values);
    done({error.isEmpty() ? SecretStatus::Ok : SecretStatus::Failed, {}, error});
}

void FileSecretStore::remove(const QString &key, SecretDone done)
{
    QString error;
    auto values = load(&error);
    if (!values)
        return done({SecretStatus::Failed, {}, error});
    if (!values->remove(key))
        return done({SecretStatus::NotFound, {}, {}});
    error = save(*values);
    done({error.isEmpty() ? SecretStatus::Ok : SecretStatus::Failed, {}, error});
}

// --- KeychainSecretStore ----------------------------------------------------------------

namespace {

SecretResult resultOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return {SecretStatus::Ok, {}, {}};
    case QKeychain::EntryNotFound:
        return {SecretStatus::NotFound, {}, {}};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return {SecretStatus::Unavailable, {}, job.errorString()};
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        break;
    }
    return {SecretStatus::Failed, {}, job.errorString()};
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{}

void KeychainSecretStore::read(const QString &key, SecretDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *j) {
        SecretResult result = resultOf(*j);
        if (result.status == SecretStatus::Ok)
            result.value = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
        done(result);
    });
    job->start();
}

void KeychainSecretStore::write(const QString &key, const QString &value, SecretDone done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *j) {
        done(resultOf(*j));
    });
    job->start();
}

void KeychainSecretStore::remove(const QString &key, SecretDone done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *j) {
        done(resultOf(*j));
    });
    job->start();
}

// --- FallbackSecretStore ----------------------------------------------------------------

struct FallbackSecretStore::State
{
    std::unique_ptr<SecretStore> primary;
    std::unique_ptr<SecretStore> fallback;
    Choice choice = Choice::Undecided;
    bool probing = false;
    std::deque<std::pair<Operation, SecretDone>> waiting;

    SecretStore &chosen() { return choice == Choice::Fallback ? *fallback : *primary; }
};

FallbackSecretStore::FallbackSecretStore(std::unique_ptr<SecretStore> primary,
                                         std::unique_ptr<SecretStore> fallback)
    : m_state(std::make_shared<State>())
{
    m_state->primary = std::move(primary);
    m_state->fallback = std::move(fallback);
}

FallbackSecretStore::~FallbackSecretStore() = default;

FallbackSecretStore::Choice FallbackSecretStore::choice() const
{
    return m_state->choice;
}

void FallbackSecretStore::submit(Operation operation, SecretDone done)
{
    State &state = *m_state;
    if (state.probing) {
        state.waiting.emplace_back(std::move(operation), std::move(done));
        return;
    }
    if (state.choice != Choice::Undecided)
        return operation(state.chosen(), std::move(done));
    // The first operation tells whether the primary store answers at all. Until it has, and
    // until those waiting behind it have started, later operations wait so that the order holds.
    state.probing = true;
    std::weak_ptr<State> weak = m_state;
    operation(*state.primary,
              [weak, operation, done = std::move(done)](const SecretResult &result) {
                  const std::shared_ptr<State> s = weak.lock();
                  if (!s)
                      return;
                  if (result.status == SecretStatus::Unavailable) {
                      s->choice = Choice::Fallback;
                      // Expected where no keychain runs (a bare desktop, a container):
                      // nothing for the user to do, so no warning.
                      qCInfo(lcSecrets).noquote()
                          << "No keychain answers (" + result.error
                                 + "); sign-ins are kept in an owner-only file instead. Nothing "
                                   "needs doing; a running keychain (Secret Service) would be "
                                   "used instead.";
                      operation(*s->fallback, done);
                  } else {
                      s->choice = Choice::Primary;
                      done(result);
                  }
                  while (!s->waiting.empty()) {
                      auto [next, nextDone] = std::move(s->waiting.front());
                      s->waiting.pop_front();
                      next(s->chosen(), std::move(nextDone));
                  }
                  s->probing = false;
              });
}

void FallbackSecretStore::read(const QString &key, SecretDone done)
{
    submit([key](SecretStore &store, SecretDone d) { store.read(key, std::move(d)); },
           std::move(done));
}

void FallbackSecretStore::write(const QString &key, const QString &value, SecretDone done)
{
    submit(
        [key, value](SecretStore &store, SecretDone d) { store.write(key, value, std::move(d)); },
        std::move(done));
}

void FallbackSecretStore::remove(const QString &key, SecretDone done)
{
    submit([key](SecretStore &store, SecretDone d) { store.remove(key, std::move(d)); },
           std::move(done));
}

std::unique_ptr<SecretStore> makeDefaultSecretStore()
{
    return std::make_unique<FallbackSecretStore>(
        std::make_unique<KeychainSecretStore>(QStringLiteral("com.lumivo.memory")),
        std::make_unique<FileSecretStore>(FileSecretStore::defaultFilePath()));
}

} // namespace lumivo::net
