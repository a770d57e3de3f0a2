#include "catalogue/exercise_catalog.h"
#include "catalogue/exercises_model.h"

#include "state/store.h"

#include <QJsonObject>
#include <QTest>

using namespace lumivo;
using namespace lumivo::catalogue;

namespace {

const QString kToday = QStringLiteral("2026-12-15");

QString english(const QString &key)
{
    static const QHash<QString, QString> texts{{"exercise.player", "Athlete"},
                                               {"school", "School"},
                                               {"exercise.nailWords", "Peg System"},
                                               {"exercise.printDoc", "Print Document"}};
    return texts.value(key, key);
}

ExercisesPageModel pageFor(const QString &mode, QJsonObject user, const QString &language = "en-us",
                           std::function<void(state::Store &)> more = {})
{
    state::Store store;
    store.dispatch("change/mode", mode);
    store.dispatch("change/language", language);
    store.dispatch("change/user", user);
    if (more)
        more(store);
    return buildExercisesPage(store.state(), kToday, english);
}

QStringList ids(const ExercisesPageModel &page)
{
    QStringList list;
    for (const auto &tile : page.tiles)
        list << tile.id;
    return list;
}

const QJsonObject kStudent{{"id", "s1"}, {"fullName", "Anu Bat"}, {"type", "student"}, {"isSchool", false}};
const QJsonObject kSchoolStudent{{"id", "s2"}, {"fullName", "Bold Dorj"}, {"type", "student"}, {"isSchool", true}};

} // namespace

class TestExercisesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogue()
    {
        QCOMPARE(ExerciseCatalog::mainKeys(),
                 (QStringList{"randomWords", "randomNumbers", "randomImages", "abstractImages", "speedCards",
                              "randomCards", "namesAndFaces", "fictionalDates", "binaryNumbers", "spokenNumbers"}));
        for (const MainExercise &e : ExerciseCatalog::mainExercises())
            QCOMPARE(e.levels.size(), e.key == "randomCards" ? 0 : 8);
        const MainExercise *spoken = ExerciseCatalog::mainExercise("spokenNumbers");
        QCOMPARE(spoken->levels.last(), (QJsonObject{{"timer", false}, {"speed", 1000}, {"metronome", 0}, {"amount", 50}}));
        QCOMPARE(ExerciseCatalog::mainExercise("namesAndFaces")->levels[1].value("language").toString(), QString("mn"));
        QCOMPARE(ExerciseCatalog::levelPicture(8), QString("/images/general/level9.png"));
        QCOMPARE(ExerciseCatalog::pegEntry("nailNumbers")->parts.size(), 5);
        QVERIFY(!ExerciseCatalog::mainExercise("nope"));
    }

    void tilesPerMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("student") << "student" << kStudent << QStringList{"nailWords"};
        QTest::newRow("school student") << "student" << kSchoolStudent << QStringList{"nailWords"};
        QTest::newRow("teacher") << "teacher" << QJsonObject{{"id", "t"}, {"fullName", "T"}, {"type", "teacher"}}
                                 << QStringList{"nailWords", "printDoc"};
        QTest::newRow("pro") << "graduated" << QJsonObject{{"id", "g"}, {"fullName", "G"}, {"type", "graduated"}}
                             << QStringList{};
    }

    void tilesPerMode()
    {
        QFETCH(QString, mode);
        QFETCH(QJsonObject, user);
        QFETCH(QStringList, extra);
        const ExercisesPageModel page = pageFor(mode, user);
        QCOMPARE(ids(page), ExerciseCatalog::mainKeys() + extra);
        QCOMPARE(page.showBackButton, mode == "student");
        for (const auto &tile : page.tiles)
            QCOMPARE(tile.minutesToday.has_value(), mode == "student" && !user.value("isSchool").toBool() && tile.id != "nailWords");
    }

    void schoolPictures()
    {
        const ExercisesPageModel page = pageFor("student", kSchoolStudent);
        QStringList school;
        for (const auto &tile : page.tiles) {
            if (tile.picture.contains("/school"))
                school << tile.id;
        }
        QCOMPARE(school, (QStringList{"randomWords", "randomNumbers", "randomImages", "binaryNumbers", "nailWords"}));
        QVERIFY(page.schoolPrincipal);
    }

    void clickTargets_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QString>("levelName");
        const QJsonObject teacher{{"id", "t"}, {"type", "teacher"}};
        const QJsonObject pro{{"id", "g"}, {"type", "graduated"}};
        QTest::newRow("student ladder") << "student" << kStudent << "en-us" << "randomWords" << "main/randomWords" << "" << "";
        QTest::newRow("student random cards") << "student" << kStudent << "en-us" << "randomCards"
                                              << "main/randomCards/settings" << "player" << "Athlete";
        QTest::newRow("teacher random cards") << "teacher" << teacher << "en-us" << "randomCards"
                                              << "main/randomCards/settings" << "player" << "Athlete";
        QTest::newRow("school student") << "student" << kSchoolStudent << "en-us" << "randomCards"
                                        << "main/randomCards/settings" << "school" << "School";
        QTest::newRow("pro") << "graduated" << pro << "en-us" << "speedCards" << "main/speedCards/settings" << "player" << "Athlete";
        QTest::newRow("teacher ladder") << "teacher" << teacher << "en-us" << "spokenNumbers" << "main/spokenNumbers" << "" << "";
        QTest::newRow("peg school english") << "student" << kSchoolStudent << "en-us" << "nailWords" << "nail/nailNumbers/parts" << "" << "";
        QTest::newRow("peg school kazakh") << "student" << kSchoolStudent << "kk-mn" << "nailWords" << "nail" << "" << "";
        QTest::newRow("peg student english") << "student" << kStudent << "en-us" << "nailWords" << "nail" << "" << "";
        QTest::newRow("print") << "teacher" << teacher << "mn-mn" << "printDoc" << "exam" << "" << "";
    }

    void clickTargets()
    {
        QFETCH(QString, mode);
        QFETCH(QJsonObject, user);
        QFETCH(QString, language);
        QFETCH(QString, tile);
        QFETCH(QString, target);
        QFETCH(QString, levelType);
        QFETCH(QString, levelName);
        const ExercisesPageModel page = pageFor(mode, user, language);
        const auto found = std::find_if(page.tiles.begin(), page.tiles.end(), [&](const auto &t) { return t.id == tile; });
        QVERIFY(found != page.tiles.end());
        QCOMPARE(found->target, target);
        QCOMPARE(found->routeState.value("levelType").toString(), levelType);
        QCOMPARE(found->routeState.value("levelName").toString(), levelName);
    }

    void pegTileName()
    {
        auto pegName = [](const QJsonObject &user, const QString &language) {
            return pageFor("student", user, language).tiles.last().name;
        };
        QCOMPARE(pegName(kSchoolStudent, "mn-mn"), QString("Адилтгах 100"));
        QCOMPARE(pegName(kSchoolStudent, "kk-mn"), QString("Peg System")); // the translated key
        QCOMPARE(pegName(kStudent, "mn-mn"), QString("Peg System"));
    }

    void avatarPreference_data()
    {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("index 0") << QJsonObject{{"character", 0}, {"avatar", "http://x/a.png"}, {"fullName", "anu"}}
                                 << int(state::Avatar::ListPicture) << "/images/general/avatar1.png";
        QTest::newRow("index 4") << QJsonObject{{"character", 4}} << int(state::Avatar::ListPicture) << "/images/general/avatar5.png";
        QTest::newRow("address") << QJsonObject{{"avatar", "http://x/a.png"}, {"fullName", "anu"}}
                                 << int(state::Avatar::Address) << "http://x/a.png";
        QTest::newRow("out of range index") << QJsonObject{{"character", 9}, {"fullName", "өлзий"}}
                                            << int(state::Avatar::Initial) << "Ө";
        QTest::newRow("empty avatar") << QJsonObject{{"avatar", ""}, {"fullName", "bold"}} << int(state::Avatar::Initial) << "B";
    }

    void avatarPreference()
    {
        QFETCH(QJsonObject, user);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        const state::Avatar avatar = state::avatarOf(user);
        QCOMPARE(int(avatar.kind), kind);
        QCOMPARE(kind == state::Avatar::Initial ? avatar.initial : avatar.picture, shown);
    }

    void practiceMinutesOfToday()
    {
        const ExercisesPageModel page = pageFor("student", kStudent, "en-us", [](state::Store &store) {
            store.dispatch("save/student today time",
                           QJsonObject{{"userId", "s1"}, {"date", kToday}, {"mainExerciseKey", "speedCards"}, {"value", 29.99}});
            store.dispatch("save/student today time",
                           QJsonObject{{"userId", "s9"}, {"date", kToday}, {"mainExerciseKey", "randomWords"}, {"value", 40}});
        });
        QCOMPARE(*page.tiles[4].minutesToday, 29.99);
        QCOMPARE(*page.tiles[0].minutesToday, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestExercisesModel)
#include "tst_exercises_model.moc"
