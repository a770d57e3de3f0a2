// The rungs of the level ladder: which are open per mode and kept level, and what a click
// hands to the settings page.

#include "catalogue/exercise_catalog.h"
#include "catalogue/level_ladder.h"

#include "state/store.h"

#include <QTest>

using namespace lumivo;
using namespace lumivo::catalogue;

namespace {

QString english(const QString &key, const QHash<QString, QString> &args)
{
    if (key == "exercise.level")
        return "Level " + args.value("level");
    return key == "exercise.player" ? "Athlete" : key;
}

QList<Rung> rungsFor(const QString &mode,
                     const QString &key,
                     std::optional<int> passed = {},
                     const QString &language = "mn-mn")
{
    state::Store store;
    store.dispatch("change/mode", mode);
    store.dispatch("change/language", language);
    store.dispatch("change/user", QJsonObject{{"id", "s1"}, {"loggedIn", true}});
    if (passed) {
        store.dispatch(
            "change/student passed level",
            QJsonObject{{"userId", "s1"}, {"mainExerciseKey", key}, {"levelIndex", *passed}});
    }
    return ladderRungs(store.state(), *ExerciseCatalog::mainExercise(key), english);
}

QString marksOf(const QList<Rung> &rungs)
{
    QString marks;
    for (const Rung &rung : rungs)
        marks += rung.active ? QLatin1Char('o') : QLatin1Char('-');
    return marks;
}

} // namespace

class TestLevelLadder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Eight levels, "Athlete" and "Competition"; o = open, - = locked.
    void openRungs_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("passed"); // -1: none kept
        QTest::addColumn<QString>("open");
        QTest::newRow("a new student") << "student" << -1 << "o---------";
        QTest::newRow("level 1 passed") << "student" << 0 << "oo--------";
        QTest::newRow("level 7 passed") << "student" << 6 << "oooooooo--";
        QTest::newRow("level 8 passed") << "student" << 7 << "oooooooooo";
        QTest::newRow("a teacher") << "teacher" << -1 << "oooooooooo";
        QTest::newRow("a graduated account: Athlete and Competition") << "graduated" << -1 << "oo";
    }
    void openRungs()
    {
        QFETCH(QString, mode);
        QFETCH(int, passed);
        QFETCH(QString, open);
        const QList<Rung> rungs = rungsFor(
            mode, "randomNumbers", passed < 0 ? std::nullopt : std::optional<int>(passed));
        QCOMPARE(marksOf(rungs), open);
        const Rung &athlete = rungs.at(rungs.size() - 2);
        QCOMPARE(athlete.kind, Rung::Kind::Athlete);
        QCOMPARE(athlete.picture, QString("/images/general/level9.png"));
        QCOMPARE(rungs.last().kind, Rung::Kind::Competition);
        QCOMPARE(rungs.last().picture, QString("/images/general/exercises/randomNumbers.png"));
    }

    void levelsAreNeverTakenBack()
    {
        state::Store store;
        store.dispatch("change/mode", "student");
        store.dispatch("change/user", QJsonObject{{"id", "s1"}});
        for (int index : {4, 2}) {
            store.dispatch("change/student passed level",
                           QJsonObject{{"userId", "s1"},
                                       {"mainExerciseKey", "randomWords"},
                                       {"levelIndex", index}});
        }
        QCOMPARE(ladderLastPassed(store.state(), *ExerciseCatalog::mainExercise("randomWords")), 4);
    }

    void clicksCarryTheLevel()
    {
        const QList<Rung> rungs = rungsFor("student", "randomNumbers", 3);
        const QJsonObject level4 = rungs.at(3).routeState;
        QCOMPARE(level4.value("levelType").toString(), QString("student"));
        QCOMPARE(level4.value("levelName").toString(), QString("Level 4"));
        QCOMPARE(level4.value("levelIndex").toInt(), 3);
        QCOMPARE(level4.value("levelSettings").toObject(),
                 (QJsonObject{{"amount", 40}, {"timer", false}, {"metronome", 0}}));
        const QJsonObject athlete = rungs.at(rungs.size() - 2).routeState;
        QCOMPARE(athlete, (QJsonObject{{"levelType", "player"}, {"levelName", "Athlete"}}));
    }

    // Names and faces are asked for in English when the interface is.
    void namesAndFacesLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("asked");
        QTest::newRow("en-us") << "en-us"
                               << "en";
        QTest::newRow("mn-mn") << "mn-mn"
                               << "mn";
        QTest::newRow("kk-mn") << "kk-mn"
                               << "mn";
    }
    void namesAndFacesLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, asked);
        const QList<Rung> rungs = rungsFor("teacher", "namesAndFaces", {}, language);
        const QJsonObject level = rungs.at(1).routeState.value("levelSettings").toObject();
        QCOMPARE(level.value("language").toString(), asked);
        QCOMPARE(level.value("amount").toInt(), 8);
        // Other exercises carry no language.
        QVERIFY(!rungsFor("teacher", "randomWords", {}, language)
                     .at(1)
                     .routeState.value("levelSettings")
                     .toObject()
                     .contains("language"));
    }

    void randomCardsHasNoLevels()
    {
        QCOMPARE(marksOf(rungsFor("student", "randomCards")), QString("oo"));
    }
};

QTEST_GUILESS_MAIN(TestLevelLadder)
#include "tst_level_ladder.moc"
