#include "state/practice_time.h"
#include "state/reducers.h"
#include "state/store.h"
#include "state/views.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace lumivo::state;

namespace {

// JSON fixtures are written with single quotes to keep them readable.
QString q(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

QJsonValue json(const QString &text)
{
    return QJsonDocument::fromJson(QByteArray("[" + text.toUtf8() + "]")).array().first();
}

QJsonObject student(const QString &id, const QString &first, std::optional<int> character = {})
{
    QJsonObject record{{"id", id},
                       {"code", QString("10000" + id)},
                       {"firstName", first},
                       {"lastName", "Bat"},
                       {"fullName", QString(first + " Bat")},
                       {"type", "student"},
                       {"isSchool", false},
                       {"loggedIn", true}};
    if (character)
        record.insert("character", *character);
    return record;
}

QStringList idsOf(const Store &store)
{
    QStringList ids;
    for (const QJsonObject &s : studentList(store.state()))
        ids << s.value("id").toString();
    return ids;
}

} // namespace

class TestReducers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addStudentReplacesAndResetsPegs()
    {
        Store store;
        store.dispatch("add/student", student("a", "Anu", 1));
        store.dispatch(
            "nail/change progress",
            QJsonObject{{"userId", "a"}, {"nailWordId", "5"}, {"nailExerciseKey", "nailNumbers"}});
        store.dispatch("add/student", student("b", "Bold", 0));
        QCOMPARE(nailCount(studentList(store.state()).last(), "nailNumbers", "5"), 1);

        store.dispatch("add/student", student("a", "Anuka", 3));
        QCOMPARE(idsOf(store), (QStringList{"a", "b"}));
        const QJsonObject again = studentList(store.state()).first();
        QCOMPARE(again.value("firstName").toString(), QString("Anuka"));
        QCOMPARE(nailCount(again, "nailNumbers", "5"), 0);

        const QJsonObject progress = again.value("nailExerciseProgress").toObject();
        int total = 0;
        for (const QJsonValue &table : progress)
            total += table.toObject().size();
        QCOMPARE(progress.size(), 8);
        QCOMPARE(total, 133 + 64 * 3 + 52 + 100 * 3);
    }

    void updateStudentKeepsDeviceFields()
    {
        Store store;
        store.dispatch("add/student", student("b", "Bold", 0));
        store.dispatch("add/student", student("a", "Anu", 2));
        store.dispatch(
            "nail/change progress",
            QJsonObject{{"userId", "b"}, {"nailWordId", "1"}, {"nailExerciseKey", "nailCards"}});
        // b moved to the end by the peg answer: order is a, b.
        QJsonObject serverB = student("b", "Boldoo");
        serverB.remove("character");
        store.dispatch("update/student", QJsonArray{serverB, student("c", "Chimeg")});

        QCOMPARE(idsOf(store), (QStringList{"a", "b", "c"}));
        const QList<QJsonObject> list = studentList(store.state());
        QCOMPARE(list[1].value("firstName").toString(), QString("Boldoo"));
        QCOMPARE(list[1].value("character").toInt(-1), 0); // index 0 is a real avatar
        QCOMPARE(nailCount(list[1], "nailCards", "1"), 1);
        QVERIFY(!list[2].contains("nailExerciseProgress"));
    }

    void removeAndPegProgress()
    {
        Store store;
        store.dispatch("add/student", student("a", "Anu"));
        store.dispatch("add/student", student("b", "Bold"));
        const Slice before = store.state().slice(SliceId::Students);
        store.dispatch("remove/student", QString("zz"));
        QCOMPARE(store.state().slice(SliceId::Students), before); // same pointer: unchanged

        const QJsonObject answer{
            {"userId", "b"}, {"nailWordId", "7"}, {"nailExerciseKey", "nailNumbers"}};
        for (int i = 0; i < 7; ++i)
            store.dispatch("nail/change progress", answer);
        QCOMPARE(idsOf(store), (QStringList{"a", "b"}));
        QCOMPARE(nailCount(studentList(store.state()).last(), "nailNumbers", "7"), 6);

        // A first answer on peg 0 creates its entry; a mastered peg answered again
        // still moves its student to the end.
        store.dispatch(
            "nail/change progress",
            QJsonObject{{"userId", "a"}, {"nailWordId", "0"}, {"nailExerciseKey", "nailNumbers"}});
        QCOMPARE(idsOf(store), (QStringList{"b", "a"}));
        QCOMPARE(nailCount(studentList(store.state()).last(), "nailNumbers", "0"), 1);
        store.dispatch("nail/change progress", answer);
        QCOMPARE(idsOf(store), (QStringList{"a", "b"}));

        store.dispatch("remove/student", QString("a"));
        QCOMPARE(idsOf(store), (QStringList{"b"}));
    }

    void keptPegProgressComesBackWithTheStudent()
    {
        Store store;
        store.dispatch("add/student", student("a", "Anu"));
        const QJsonObject answer{
            {"userId", "a"}, {"nailWordId", "7"}, {"nailExerciseKey", "nailNumbers"}};
        for (int i = 0; i < 4; ++i)
            store.dispatch("nail/change progress", answer);
        const QJsonObject progress
            = studentList(store.state()).first().value("nailExerciseProgress").toObject();

        // Its sign-in ended: the counts are kept, the student leaves.
        store.dispatch(actions::keepNailProgress(QString("a"), progress));
        store.dispatch("remove/student", QString("a"));
        QVERIFY(studentList(store.state()).isEmpty());
        QCOMPARE(keptNailProgress(store.state(), "a"), progress);

        // Added again, it finds its counts; the kept copy is spent.
        store.dispatch(
            actions::addStudent(student("a", "Anu"), keptNailProgress(store.state(), "a")));
        QCOMPARE(nailCount(studentList(store.state()).first(), "nailNumbers", "7"), 4);
        QCOMPARE(nailCount(studentList(store.state()).first(), "nailCards", "1"), 0);
        QVERIFY(keptNailProgress(store.state(), "a").isEmpty());

        // Kept counts are read with care: unknown pegs dropped, counts held to mastery.
        QJsonObject odd = progress;
        odd.insert("nailNumbers", QJsonObject{{"7", 99}, {"999", 3}, {"8", "x"}});
        store.dispatch(actions::addStudent(student("a", "Anu"), odd));
        const QJsonObject counts = studentList(store.state())
                                       .first()
                                       .value("nailExerciseProgress")
                                       .toObject()
                                       .value("nailNumbers")
                                       .toObject();
        QCOMPARE(counts.value("7").toInt(), kNailMasteryCount);
        QCOMPARE(counts.value("8").toInt(), 0);
        QVERIFY(!counts.contains("999"));

        // Added without a kept copy, every count starts at 0.
        store.dispatch("add/student", student("a", "Anu"));
        QCOMPARE(nailCount(studentList(store.state()).first(), "nailNumbers", "7"), 0);
    }

    void messages()
    {
        Store store;
        store.dispatch("msg/show",
                       json(q("{'type':'success','desc':'Saved','navigateTo':'/students'}")));
        store.dispatch("msg/hide");
        MsgView hidden(store.state());
        QVERIFY(!hidden.open());
        QCOMPARE(hidden.navigateTo(), QString("/students"));
        QCOMPARE(hidden.desc(), QString("Saved"));

        store.dispatch("msg/show", json(q("{'type':'error','desc':'Saved'}")));
        MsgView shown(store.state());
        QVERIFY(shown.open());
        QVERIFY(shown.navigateTo().isEmpty());

        // A server's million-character text is cut before anything lays it out.
        store.dispatch(actions::showMessage(MessageType::Error, QString(1000000, QChar('x'))));
        const QString desc = MsgView(store.state()).desc();
        QCOMPARE(desc.size(), kMessageMaxChars);
        QVERIFY(desc.endsWith(QChar(0x2026)));
    }

    void userAndGeneral()
    {
        Store store;
        store.dispatch("change/mode", QString("student"));
        store.dispatch("change/language", QString("en-us"));
        store.dispatch("change/user", student("a", "Anu", 0));
        QVERIFY(UserView(store.state()).loggedIn());
        store.dispatch("change/user", json(q("{'id':'t1','fullName':'Teacher','type':'teacher'}")));
        QVERIFY(!store.state().value(SliceId::User).toObject().contains("character"));

        store.dispatch("user/logout");
        QCOMPARE(store.state().value(SliceId::User), initialUser());
        GeneralView general(store.state());
        QCOMPARE(general.mode(), Mode::Student);
        QCOMPARE(general.language(), QString("en-us"));

        store.dispatch("CHANGE_DEVICE_ID", QString("11111111-1111-4111-8111-111111111111"));
        store.dispatch("CHANGE_DEVICE_ID", QString("22222222-2222-4222-8222-222222222222"));
        QCOMPARE(GeneralView(store.state()).deviceId(),
                 QString("11111111-1111-4111-8111-111111111111"));
    }

    void settingsActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("metronome decimal") << "change/random words metronome"
                                           << "randomWordsSettings"
                                           << "metronome" << QJsonValue(2.5);
        QTest::newRow("random metronome odd name") << "change/random metronome"
                                                   << "randomNumbersSettings"
                                                   << "metronome" << QJsonValue(1.5);
        QTest::newRow("highlight text") << "change/random numbers highlightCount"
                                        << "randomNumbersSettings"
                                        << "highlightCount" << QJsonValue("6x6..4");
        QTest::newRow("abstract capital A") << "change/Abstract images time"
                                            << "abstractImagesSettings"
                                            << "memoGivenTime" << QJsonValue(60000);
        QTest::newRow("images highlight new field") << "change/random images highlight count amount"
                                                    << "randomImagesSettings"
                                                    << "highlightCount" << QJsonValue(2);
        QTest::newRow("cards highlight text") << "change/random cards highlightCount"
                                              << "randomCardsSettings"
                                              << "highlightCount" << QJsonValue("3,3..2,2");
        QTest::newRow("spoken voice") << "change/spoken numbers voice"
                                      << "spokenNumbersSettings"
                                      << "voice" << QJsonValue("female");
    }

    void settingsActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, record);
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        Store store;
        const Slice others = store.state().slice(SliceId::General);
        store.dispatch(action, value);
        QCOMPARE(store.read("mainExercise." + record + "." + field), value);
        QCOMPARE(store.state().slice(SliceId::General), others);
    }

    void unknownSettingsActionChangesNothing()
    {
        Store store;
        const Slice before = store.state().slice(SliceId::MainExercise);
        store.dispatch("change/abstract images time", 1000); // the real name has a capital A
        QCOMPARE(store.state().slice(SliceId::MainExercise), before);
    }

    void todayTime()
    {
        Store store;
        auto save = [&](const char *user, const char *date, const char *key, double value) {
            store.dispatch(
                "save/student today time",
                QJsonObject{
                    {"userId", user}, {"date", date}, {"mainExerciseKey", key}, {"value", value}});
        };
        save("a", "2026-12-14", "randomWords", 10);
        save("a", "2026-12-15", "randomNumbers", 3.25);
        save("a", "2026-12-15", "randomNumbers", 4.5);
        save("a", "2026-12-15", "speedCards", 1);
        save("b", "2026-12-14", "randomWords", 2);
        QCOMPARE(todayMinutes(store.state(), "a", "2026-12-15", "randomNumbers"), 7.75);
        QCOMPARE(todayMinutes(store.state(), "a", "2026-12-14", "randomWords"), 0.0);
        QCOMPARE(todayMinutes(store.state(), "b", "2026-12-14", "randomWords"), 2.0);
        QCOMPARE(
            store.state().value(SliceId::TodaySpentTime).toObject().value("a").toObject().size(),
            1);
    }

    // A run's minutes: memorisation and recall together, two decimals, halves up.
    void practiceMinutesOfARun_data()
    {
        QTest::addColumn<qint64>("memoMs");
        QTest::addColumn<qint64>("recallMs");
        QTest::addColumn<double>("minutes");
        QTest::newRow("three and a quarter") << qint64(120000) << qint64(75000) << 3.25;
        QTest::newRow("half a hundredth rounds up") << qint64(60300) << qint64(0) << 1.01;
        QTest::newRow("just under half rounds down") << qint64(60299) << qint64(0) << 1.0;
        QTest::newRow("nothing") << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("a broken clock counts nothing") << qint64(-5000) << qint64(3000) << 0.05;
    }
    void practiceMinutesOfARun()
    {
        QFETCH(qint64, memoMs);
        QFETCH(qint64, recallMs);
        QFETCH(double, minutes);
        QCOMPARE(practiceMinutes(memoMs, recallMs), minutes);
        // What the run dispatches lands where the tiles read it.
        Store store;
        store.dispatch(saveTodayTime("a", "2026-12-15", "randomNumbers", minutes));
        store.dispatch(saveTodayTime("a", "2026-12-15", "randomNumbers", minutes));
        QCOMPARE(todayMinutes(store.state(), "a", "2026-12-15", "randomNumbers"), 2 * minutes);
        store.dispatch(changePassedLevel("a", "randomNumbers", 2));
        QCOMPARE(lastPassedLevel(store.state(), "a", "randomNumbers"), 2);
    }

    void passedLevelKeepsHighest()
    {
        Store store;
        auto pass = [&](int level) {
            store.dispatch("change/student passed level",
                           QJsonObject{{"userId", "a"},
                                       {"mainExerciseKey", "randomWords"},
                                       {"levelIndex", level}});
        };
        QCOMPARE(lastPassedLevel(store.state(), "a", "randomWords"), -1);
        pass(4);
        pass(2);
        QCOMPARE(lastPassedLevel(store.state(), "a", "randomWords"), 4);
        pass(0);
        QCOMPARE(lastPassedLevel(store.state(), "a", "randomNumbers"), -1);
    }

    void damagedSlicesReadSanely()
    {
        Store store;
        AppState broken = store.state();
        broken.slice(SliceId::Students) = makeSlice(QJsonValue(42));
        broken.slice(SliceId::General) = makeSlice(json(q("{'language':'xx-yy','mode':7}")));
        broken.slice(SliceId::MainExercise) = makeSlice(QJsonArray{1, 2});
        store.replaceSlices(broken);

        QVERIFY(studentList(store.state()).isEmpty());
        QCOMPARE(GeneralView(store.state()).language(), QString("mn-mn"));
        QCOMPARE(GeneralView(store.state()).mode(), Mode::None);
        QCOMPARE(settingsRecord(store.state(), "randomWords").value("amount").toInt(), 200);

        store.dispatch("add/student", student("a", "Anu"));
        store.dispatch("change/random words amount", 50);
        QCOMPARE(idsOf(store), QStringList{"a"});
        QCOMPARE(settingsRecord(store.state(), "randomWords").value("amount").toInt(), 50);
    }
};

QTEST_GUILESS_MAIN(TestReducers)
#include "tst_reducers.moc"
