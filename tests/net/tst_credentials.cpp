// Where credentials live: the owner-only file, the fallback from an absent keychain, the
// move out of plain storage, and the token vault with the "user/logout" effect.
#include "test_support.h"

#include "net/secret_store.h"
#include "net/token_vault.h"
#include "state/key_value_storage.h"
#include "state/store.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace lumivo;
using namespace lumivo::net;

namespace {

// A store that answers on a later turn of the event loop, like the keychain does.
class LaterStore final : public SecretStore
{
public:
    explicit LaterStore(std::optional<SecretStatus> failWith = std::nullopt)
    {
        inner.failWith = failWith;
    }
    void read(const QString &key, SecretDone done) override
    {
        later([=, this] { inner.read(key, done); }, QStringLiteral("read ") + key);
    }
    void write(const QString &key, const QString &value, SecretDone done) override
    {
        later([=, this] { inner.write(key, value, done); }, QStringLiteral("write ") + key);
    }
    void remove(const QString &key, SecretDone done) override
    {
        later([=, this] { inner.remove(key, done); }, QStringLiteral("remove ") + key);
    }

    MemorySecretStore inner;
    QStringList operations;

private:
    void later(std::function<void()> fn, const QString &what)
    {
        operations.append(what);
        QTimer::singleShot(0, &m_context, std::move(fn));
    }
    QObject m_context;
};

int fileMode(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
#else
    Q_UNUSED(path);
    return 0600;
#endif
}

SecretResult readNow(SecretStore &store, const QString &key)
{
    std::optional<SecretResult> result;
    store.read(key, [&](const SecretResult &r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 2000))
        return {SecretStatus::Failed, {}, QStringLiteral("no answer")};
    return *result;
}

} // namespace

class TestCredentials : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LogCatcher::install(); }

    void cleanupTestCase()
    {
        QCOMPARE(LogCatcher::linesContaining({QStringLiteral("tok-")}), QStringList());
    }

    void fileStoreIsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/credentials.json"));
        FileSecretStore store(path);
        QCOMPARE(readNow(store, QStringLiteral("refreshToken")).status, SecretStatus::NotFound);

        SecretResult written;
        store.write(QStringLiteral("refreshToken"),
                    QStringLiteral("tok-1"),
                    [&](const SecretResult &r) { written = r; });
        QCOMPARE(written.status, SecretStatus::Ok);
        QCOMPARE(fileMode(path), 0600);
        const SecretResult read = readNow(store, QStringLiteral("refreshToken"));
        QCOMPARE(read.status, SecretStatus::Ok);
        QCOMPARE(read.value, QStringLiteral("tok-1"));

        SecretResult removed;
        store.remove(QStringLiteral("refreshToken"), [&](const SecretResult &r) { removed = r; });
        QCOMPARE(removed.status, SecretStatus::Ok);
        store.remove(QStringLiteral("refreshToken"), [&](const SecretResult &r) { removed = r; });
        QCOMPARE(removed.status, SecretStatus::NotFound);
        QCOMPARE(fileMode(path), 0600);
    }

    void fileStoreTightensAndRefusesDamage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("credentials.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"refreshToken":"tok-2"})");
        }
        QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        FileSecretStore store(path);
        QCOMPARE(readNow(store, QStringLiteral("refreshToken")).value, QStringLiteral("tok-2"));
        QCOMPARE(fileMode(path), 0600);

        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{broken");
        }
        QCOMPARE(readNow(store, QStringLiteral("refreshToken")).status, SecretStatus::Failed);
        // A damaged file is not silently replaced (its other entries would be lost).
        SecretResult written;
        store.write(QStringLiteral("refreshToken"),
                    QStringLiteral("tok-3"),
                    [&](const SecretResult &r) { written = r; });
        QCOMPARE(written.status, SecretStatus::Failed);
    }

    void unavailableKeychainFallsBackOnceWithOneWarning()
    {
        auto primaryOwned = std::make_unique<LaterStore>(SecretStatus::Unavailable);
        auto fallbackOwned = std::make_unique<LaterStore>();
        LaterStore &primary = *primaryOwned;
        LaterStore &fallback = *fallbackOwned;
        FallbackSecretStore store(std::move(primaryOwned), std::move(fallbackOwned));
        const qsizetype linesBefore = LogCatcher::lines().size();

        QStringList answers;
        const auto note = [&](const QString &what) {
            return [&answers, what](const SecretResult &r) {
                answers.append(what + QLatin1Char('=') + QString::number(int(r.status)));
            };
        };
        // Started before the first answer: they wait and keep their order.
        store.write(QStringLiteral("a"), QStringLiteral("tok-a"), note(QStringLiteral("write a")));
        store.read(QStringLiteral("a"), note(QStringLiteral("read a")));
        store.remove(QStringLiteral("a"), note(QStringLiteral("remove a")));
        QVERIFY(QTest::qWaitFor([&] { return answers.size() == 3; }, 2000));
        QCOMPARE(answers, (QStringList{"write a=0", "read a=0", "remove a=0"}));
        QCOMPARE(store.choice(), FallbackSecretStore::Choice::Fallback);

        store.write(QStringLiteral("b"), QStringLiteral("tok-b"), note(QStringLiteral("write b")));
        QVERIFY(QTest::qWaitFor([&] { return answers.size() == 4; }, 2000));
        QCOMPARE(primary.operations, QStringList{QStringLiteral("write a")});
        QCOMPARE(fallback.operations, (QStringList{"write a", "read a", "remove a", "write b"}));
        QCOMPARE(fallback.inner.values.value(QStringLiteral("b")), QStringLiteral("tok-b"));

        QStringList warnings;
        for (const QString &line : LogCatcher::lines().mid(linesBefore)) {
            if (line.startsWith(QLatin1String("lumivo.accounts.secrets")))
                warnings.append(line);
        }
        QCOMPARE(warnings.size(), 1);
    }

    void answeringKeychainIsUsed()
    {
        auto primaryOwned = std::make_unique<LaterStore>();
        auto fallbackOwned = std::make_unique<LaterStore>();
        LaterStore &fallback = *fallbackOwned;
        FallbackSecretStore store(std::move(primaryOwned), std::move(fallbackOwned));
        // "Nothing stored" is an answer: the keychain is there.
        QCOMPARE(readNow(store, QStringLiteral("refreshToken")).status, SecretStatus::NotFound);
        QCOMPARE(store.choice(), FallbackSecretStore::Choice::Primary);
        QCOMPARE(readNow(store, QStringLiteral("refreshToken")).status, SecretStatus::NotFound);
        QVERIFY(fallback.operations.isEmpty());
    }

    void plainValuesMoveOnce()
    {
        state::MemoryKeyValueStorage plain;
        plain.write(TokenVault::kRefreshTokenKey, QStringLiteral("tok-plain"));
        plain.write(TokenVault::kStudentTokensKey,
                    QStringLiteral(R"({"7":{"accessToken":"tok-a7","refreshToken":"tok-r7"}})"));
        LaterStore secrets;
        {
            TokenVault vault(secrets);
            vault.load(&plain);
            QVERIFY(QTest::qWaitFor([&] { return vault.isLoaded(); }, 2000));
            QCOMPARE(vault.refreshToken(), QStringLiteral("tok-plain"));
            QCOMPARE(vault.studentTokens(QStringLiteral("7"))->refreshToken,
                     QStringLiteral("tok-r7"));
            QVERIFY(QTest::qWaitFor([&] { return !plain.readNow(TokenVault::kStudentTokensKey); },
                                    2000));
            QCOMPARE(plain.readNow(TokenVault::kRefreshTokenKey), std::nullopt);
            QCOMPARE(secrets.inner.values.value(TokenVault::kRefreshTokenKey),
                     QStringLiteral("tok-plain"));
        }
        // The next start reads them from the protected store.
        secrets.operations.clear();
        TokenVault vault(secrets);
        vault.load(&plain);
        QVERIFY(QTest::qWaitFor([&] { return vault.isLoaded(); }, 2000));
        QCOMPARE(vault.refreshToken(), QStringLiteral("tok-plain"));
        QVERIFY(vault.hasStudentTokens(QStringLiteral("7")));
        QCOMPARE(secrets.operations, (QStringList{"read refreshToken", "read studentTokens"}));
    }

    void plainValueStaysWhenTheMoveFails()
    {
        state::MemoryKeyValueStorage plain;
        plain.write(TokenVault::kRefreshTokenKey, QStringLiteral("tok-plain"));
        LaterStore secrets(SecretStatus::Failed);
        TokenVault vault(secrets);
        vault.load(&plain);
        QVERIFY(QTest::qWaitFor([&] { return vault.isLoaded(); }, 2000));
        QTest::qWait(20);
        QCOMPARE(vault.refreshToken(), QStringLiteral("tok-plain"));
        QCOMPARE(plain.readNow(TokenVault::kRefreshTokenKey), std::optional<QString>("tok-plain"));
    }

    void changesDuringLoadWin()
    {
        LaterStore secrets;
        secrets.inner.values.insert(TokenVault::kRefreshTokenKey, QStringLiteral("tok-old"));
        TokenVault vault(secrets);
        bool ran = false;
        vault.load();
        vault.whenLoaded(&vault, [&] { ran = true; });
        vault.setSession({QStringLiteral("tok-new-a"), QStringLiteral("tok-new-r")});
        QVERIFY(!ran);
        QVERIFY(QTest::qWaitFor([&] { return ran; }, 2000));
        QCOMPARE(vault.refreshToken(), QStringLiteral("tok-new-r"));
        QCOMPARE(secrets.inner.values.value(TokenVault::kRefreshTokenKey),
                 QStringLiteral("tok-new-r"));
    }

    void logoutEffectDeletesTheStoredRefreshToken()
    {
        state::Store store;
        MemorySecretStore secrets;
        TokenVault vault(secrets);
        vault.load();
        installLogoutEffect(store, vault);
        vault.setSession({QStringLiteral("tok-a"), QStringLiteral("tok-r")});
        vault.setStudentTokens(QStringLiteral("7"),
                               {QStringLiteral("tok-a"), QStringLiteral("tok-r")});

        store.dispatch(QStringLiteral("change/language"), QStringLiteral("en-us"));
        QCOMPARE(secrets.values.value(TokenVault::kRefreshTokenKey), QStringLiteral("tok-r"));

        store.dispatch(QStringLiteral("user/logout"));
        QVERIFY(!secrets.values.contains(TokenVault::kRefreshTokenKey));
        QVERIFY(vault.refreshToken().isEmpty());
        QVERIFY(vault.accessToken().isEmpty());
        QVERIFY(vault.hasStudentTokens(QStringLiteral("7"))); // switching users keeps them
    }

    void failedWritesAreReportedWithoutValues()
    {
        MemorySecretStore secrets;
        TokenVault vault(secrets);
        vault.load();
        secrets.failWith = SecretStatus::Failed;
        QSignalSpy failed(&vault, &TokenVault::storageFailed);
        QString handled;
        vault.setRefreshToken(QStringLiteral("tok-secret"), [&](const QString &e) { handled = e; });
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), TokenVault::kRefreshTokenKey);
        QVERIFY(!handled.isEmpty());
        QVERIFY(!handled.contains(QStringLiteral("tok-")));
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
