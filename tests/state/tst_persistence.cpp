#include "state/json_text.h"
#include "state/persistence.h"
#include "state/random_source.h"
#include "state/views.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::state;

namespace {

// JSON fixtures are written with single quotes to keep them readable.
QString q(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// Storage that answers reads only when told to.
class SlowStorage final : public KeyValueStorage
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override
    {
        pending = std::move(done);
    }
    std::optional<QString> readNow(const QString &) override { return std::nullopt; }
    bool write(const QString &key, const QString &value) override
    {
        writes.append({key, value});
        return true;
    }
    void remove(const QString &) override {}

    std::function<void(std::optional<QString>)> pending;
    QList<QPair<QString, QString>> writes;
};

QJsonObject storedObject(KeyValueStorage &storage)
{
    const auto text = storage.readNow(kStoredRecordKey);
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

// Device ids from a seeded source, as the application draws them.
QString newDeviceId()
{
    static RandomSource random(7);
    return random.uuid();
}

bool waitRestoredAndWritten(StorePersistor &persistor)
{
    QSignalSpy written(&persistor, &StorePersistor::written);
    persistor.restore();
    return written.wait(2000);
}

} // namespace

class TestPersistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesRecordWithDeviceId()
    {
        QTemporaryDir dir;
        FileKeyValueStorage storage(dir.path());
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        QVERIFY(waitRestoredAndWritten(persistor));

        const QString id = GeneralView(store.state()).deviceId();
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                    .match(id)
                    .hasMatch());

        // The record: every slice as a JSON text, in tree order, plus _persist.
        const QString text = *storage.readNow(kStoredRecordKey);
        const QString expectedStart = q("{'students':'[]','user':'");
        QVERIFY(text.startsWith(expectedStart));
        const QJsonObject record = storedObject(storage);
        QCOMPARE(record.size(), 9);
        const QString persistMeta = q("{'version':1,'rehydrated':true}");
        QCOMPARE(record.value("_persist").toString(), persistMeta);
        QCOMPARE(parseJsonText(record.value("general").toString())->toObject().value("id").toString(), id);

        // A second start restores the same id and every change.
        store.dispatch("change/random words metronome", 2.5);
        QSignalSpy written(&persistor, &StorePersistor::written);
        QVERIFY(written.wait(2000));

        Store restarted;
        StorePersistor again(restarted, storage, newDeviceId);
        QSignalSpy restored(&again, &StorePersistor::restored);
        again.restore();
        QCOMPARE(restored.count(), 1);
        QCOMPARE(restored.first().first().toBool(), true);
        QCOMPARE(GeneralView(restarted.state()).deviceId(), id);
        QCOMPARE(restarted.read("mainExercise.randomWordsSettings.metronome").toDouble(), 2.5);
    }

    void burstOfActionsIsOneWrite()
    {
        MemoryKeyValueStorage storage;
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        QVERIFY(waitRestoredAndWritten(persistor));
        const int before = persistor.writeCount();
        for (int i = 0; i < 50; ++i)
            store.dispatch("change/random words amount", 100 + i);
        store.dispatch("change/mode", QString("student"));
        QTRY_COMPARE(persistor.writeCount(), before + 1);
        QTest::qWait(20);
        QCOMPARE(persistor.writeCount(), before + 1);
        const QJsonObject record = storedObject(storage);
        QCOMPARE(parseJsonText(record.value("mainExercise").toString())
                     ->toObject().value("randomWordsSettings").toObject().value("amount").toInt(),
                 149);
    }

    void restoreTakesSlicesWhole_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("restored");
        const QString memberNotJson = q("{'general':'{bad','_persist':'{}'}");
        const QString memberNotText = q("{'general':{'language':'en-us'}}");
        const QString good = q("{'general':'{\\'language\\':\\'en-us\\',\\'theme\\':\\'dark\\'}','bogus':'1','_persist':'{\\'version\\':7}'}");
        QTest::newRow("not json") << "{oops" << false;
        QTest::newRow("member not json") << memberNotJson << false;
        QTest::newRow("member not text") << memberNotText << false;
        QTest::newRow("top level array") << "[1,2]" << false;
        QTest::newRow("whole slices, unknown dropped") << good << true;
    }

    void restoreTakesSlicesWhole()
    {
        QFETCH(QString, record);
        QFETCH(bool, restored);
        MemoryKeyValueStorage storage;
        storage.write(kStoredRecordKey, record);
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        QSignalSpy done(&persistor, &StorePersistor::restored);
        QSignalSpy written(&persistor, &StorePersistor::written);
        persistor.restore();
        QCOMPARE(done.first().first().toBool(), restored);
        QVERIFY(written.wait(2000));

        const QJsonObject general = store.value(SliceId::General).toObject();
        if (restored) {
            QCOMPARE(general.value("language").toString(), QString("en-us"));
            QCOMPARE(general.value("theme").toString(), QString("dark")); // unknown field kept
            QVERIFY(!general.contains("mode"));                           // no merge with defaults
            QVERIFY(!storedObject(storage).contains("bogus"));
        } else {
            QCOMPARE(general.value("language").toString(), QString("mn-mn"));
            QCOMPARE(storage.readNow(kStoredRecordKey + ".damaged"), std::optional<QString>(record));
        }
        // Either way the first write leaves a sound record behind.
        const QJsonObject stored = storedObject(storage);
        QCOMPARE(stored.size(), 9);
        QVERIFY(parseJsonText(stored.value("students").toString()).has_value());
    }

    void damagedBytesAreKeptAsideAndFilesAreOwnerOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/storage";
        FileKeyValueStorage storage(folder);
        // A sound record but for one name that is not UTF-8: damaged all the same.
        const QByteArray bytes = "{\"students\":\"[{\\\"firstName\\\":\\\"\xff\xfe(\\\"}]\"}";
        QVERIFY(QDir().mkpath(folder));
        QFile record(storage.filePath(kStoredRecordKey));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write(bytes);
        record.close();

        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        persistor.setTexts([](const QString &key) { return key + " at {{path}}"; });
        QVERIFY(waitRestoredAndWritten(persistor));
        QVERIFY(studentList(store.state()).isEmpty());
        QFile aside(folder + "/persist%3Alumivo-memory.damaged.json");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        // The user is told what happened and where the copy is.
        MsgView told(store.state());
        QVERIFY(told.open());
        QCOMPARE(told.desc(),
                 "error.recordDamaged at " + QDir::toNativeSeparators(aside.fileName()));

        // What the application writes only its owner may read: no bit for group or others.
        const auto groupOrOthers = [](const QString &path) {
            return QFile::permissions(path)
                   & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
        };
        QCOMPARE(groupOrOthers(storage.filePath(kStoredRecordKey)), QFileDevice::Permissions());
        QCOMPARE(groupOrOthers(aside.fileName()), QFileDevice::Permissions());
        FileKeyValueStorage fresh(dir.path() + "/new");
        QVERIFY(fresh.write(kLanguageKey, "en-us"));
        QCOMPARE(groupOrOthers(dir.path() + "/new"), QFileDevice::Permissions());
        QCOMPARE(groupOrOthers(fresh.filePath(kLanguageKey)), QFileDevice::Permissions());
        QVERIFY(QFile::permissions(fresh.filePath(kLanguageKey)) & QFileDevice::WriteOwner);
    }

    void unwritableRecordIsToldOnceWhileItFails()
    {
        QTemporaryDir dir;
        FileKeyValueStorage storage(dir.path());
        // The record's path is a folder: every write fails.
        QVERIFY(QDir().mkpath(storage.filePath(kStoredRecordKey)));
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        persistor.setTexts([](const QString &key) { return key + " at {{path}}"; });
        QVERIFY(waitRestoredAndWritten(persistor));
        QCOMPARE(persistor.writeCount(), 0);
        QVERIFY(MsgView(store.state()).open());
        QCOMPARE(MsgView(store.state()).desc(),
                 "error.recordNotWritable at "
                     + QDir::toNativeSeparators(storage.filePath(kStoredRecordKey)));

        // Closed, it stays closed while the writes go on failing.
        store.dispatch("msg/hide");
        for (const char *language : {"en-us", "kk-mn"}) {
            QSignalSpy written(&persistor, &StorePersistor::written);
            store.dispatch("change/language", QString(language));
            QVERIFY(written.wait(2000));
        }
        QVERIFY(!MsgView(store.state()).open());
        QCOMPARE(persistor.writeCount(), 0);
    }

    void openMessageIsRestoredClosed()
    {
        MemoryKeyValueStorage storage;
        storage.write(kStoredRecordKey,
                      q("{'msg':'{\\'type\\':\\'error\\',\\'desc\\':\\'Old\\',\\'open\\':true}'}"));
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        persistor.restore();
        QTRY_VERIFY(persistor.isRestored());
        const QJsonObject msg = store.value(SliceId::Msg).toObject();
        QCOMPARE(msg.value("desc").toString(), QString("Old"));
        QCOMPARE(msg.value("open").toBool(), false);
    }

    void slowStorageTimesOutAndLateAnswerIsIgnored()
    {
        SlowStorage storage;
        Store store;
        StorePersistor persistor(store, storage, newDeviceId);
        persistor.setReadTimeoutMs(30);
        QSignalSpy restored(&persistor, &StorePersistor::restored);
        persistor.restore();
        store.dispatch("change/language", QString("kk-mn"));
        QVERIFY(storage.writes.isEmpty()); // nothing written before the read ends
        QVERIFY(restored.wait(1000));
        QCOMPARE(restored.first().first().toBool(), false);

        const QString late = q("{'general':'{\\'language\\':\\'en-us\\'}'}");
        storage.pending(late);
        QCOMPARE(GeneralView(store.state()).language(), QString("kk-mn"));
        QTRY_VERIFY(!storage.writes.isEmpty());
    }

    void fileStorageKeepsKeysInsideItsFolder()
    {
        QTemporaryDir dir;
        FileKeyValueStorage storage(dir.path() + "/store");
        QVERIFY(storage.write("../../escape", "x"));
        QVERIFY(storage.filePath("../../escape").startsWith(dir.path() + "/store/"));
        QCOMPARE(*storage.readNow("../../escape"), QString("x"));
        QVERIFY(!storage.readNow("missing"));
    }
};

QTEST_GUILESS_MAIN(TestPersistence)
#include "tst_persistence.moc"
