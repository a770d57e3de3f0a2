// Store figures: one settings action dispatched and reduced, and the stored record
// of 20 students with full peg progress encoded and written.
#include "state/persistence.h"
#include "state/reducers.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo::state;

class BenchStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dispatchSettingsAction()
    {
        Store store;
        int amount = 0;
        QBENCHMARK
        {
            store.dispatch(QStringLiteral("change/random words amount"), ++amount);
        }
    }

    void encodeAndWriteRecordOf20Students()
    {
        Store store;
        for (int i = 0; i < 20; ++i) {
            store.dispatch(QStringLiteral("add/student"),
                           QJsonObject{{"id", QString::number(1000 + i)},
                                       {"code", QString::number(100000 + i)},
                                       {"firstName", QStringLiteral("Сарангэрэл")},
                                       {"lastName", QStringLiteral("Батбаяр")},
                                       {"fullName", QStringLiteral("Сарангэрэл Батбаяр")},
                                       {"type", "student"},
                                       {"isSchool", false},
                                       {"loggedIn", true},
                                       {"character", i % 5}});
        }
        // Full progress: every peg mastered.
        QJsonArray students = store.value(SliceId::Students).toArray();
        for (qsizetype i = 0; i < students.size(); ++i) {
            QJsonObject s = students[i].toObject();
            QJsonObject progress = s.value("nailExerciseProgress").toObject();
            for (auto table = progress.begin(); table != progress.end(); ++table) {
                QJsonObject counts = table->toObject();
                for (auto c = counts.begin(); c != counts.end(); ++c)
                    *c = 6;
                *table = counts;
            }
            s.insert("nailExerciseProgress", progress);
            students[i] = s;
        }
        AppState state = store.state();
        state.slice(SliceId::Students) = makeSlice(students);

        // On the interface thread: encoding every slice and composing the record.
        QString record;
        QBENCHMARK
        {
            std::array<QString, kSliceCount> encoded;
            for (int i = 0; i < kSliceCount; ++i)
                encoded[i] = encodeSlice(*state.slices[i]);
            record = composeStoredRecord(encoded);
        }
        // On the writer thread: the durable, atomic file write (flushed to disk).
        QTemporaryDir dir;
        FileKeyValueStorage storage(dir.path());
        QElapsedTimer timer;
        timer.start();
        const int rounds = 20;
        for (int r = 0; r < rounds; ++r)
            QVERIFY(storage.write(kStoredRecordKey, record));
        qInfo("record of %lld characters; durable write on the writer thread: %.2f ms",
              record.size(),
              timer.nsecsElapsed() / (rounds * 1e6));
    }
};

QTEST_GUILESS_MAIN(BenchStore)
#include "bench_store.moc"
