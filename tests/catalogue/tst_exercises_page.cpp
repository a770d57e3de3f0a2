#include "catalogue/exercises_page.h"
#include "support/test_app.h"
#include "support/test_student.h"
#include "ui/round_avatar.h"

#include "state/views.h"
#include "ui/exercise_tile.h"
#include "ui/round_icon_button.h"

#include <QJsonObject>
#include <QTest>
#include <QtMath>

using namespace lumivo;

namespace {

std::unique_ptr<TestApp>
startSignedIn(const QString &mode, const QJsonObject &user, const QString &language = "en-us")
{
    auto app = std::make_unique<TestApp>(TestAppOptions{.language = language});
    app->dispatch(state::actions::changeMode(state::modeFromName(mode)));
    app->dispatch(state::actions::addStudent(user));
    app->dispatch(state::actions::changeUser(user));
    app->router().navigate("/exercises");
    return app;
}

template<typename T>
T *child(shell::Application &app, const QString &name)
{
    QWidget *page = app.frame().currentPage();
    return page ? page->findChild<T *>(name) : nullptr;
}

const QJsonObject kStudent = testStudent();

} // namespace

class TestExercisesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomCardsOpensSettingsAsAthlete()
    {
        auto app = startSignedIn("teacher",
                                 {{"id", "t1"}, {"fullName", "Teacher"}, {"type", "teacher"}});
        QCOMPARE(app->frame().currentPattern(), QString("/exercises"));
        auto *tile = child<ui::ExerciseTile>(*app, "randomCards");
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QCOMPARE(app->router().path(), QString("/exercises/main/randomCards/settings"));
        QCOMPARE(app->router().location().state.value("levelType").toString(), QString("player"));
        QCOMPARE(app->router().location().state.value("levelName").toString(), QString("Athlete"));
        QVERIFY(!app->frame().showingNotFound());
        QCOMPARE(app->frame().currentPattern(),
                 QString("/exercises/main/:mainExerciseKey/settings"));
    }

    void studentBackSignsOutAndAvatarOpensProfile()
    {
        auto app = startSignedIn("student", kStudent);
        // The page takes the student's latest record as the principal.
        QCOMPARE(state::UserView(app->store().state()).firstName(), QString("Anu"));
        auto *avatar = child<ui::RoundAvatar>(*app, "avatar");
        QVERIFY(avatar);
        // The avatar keeps clear of the window's top edge.
        QVERIFY(avatar->mapTo(avatar->window(), QPoint(0, 0)).y() >= 12);
        QTest::mouseClick(avatar, Qt::LeftButton, {}, avatar->rect().center());
        QCOMPARE(app->router().path(), QString("/profile"));

        app->router().navigate("/exercises");
        auto *back = app->frame().currentPage()->findChild<ui::RoundIconButton *>();
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        QVERIFY(!state::UserView(app->store().state()).loggedIn());
        QCOMPARE(app->router().path(), QString("/students"));
    }

    void practiceBarsFollowTodaysMinutes()
    {
        auto app = startSignedIn("student", kStudent);
        app->store().dispatch("save/student today time",
                              QJsonObject{{"userId", "s1"},
                                          {"date", app->context().clock.today()},
                                          {"mainExerciseKey", "speedCards"},
                                          {"value", 30}});
        app->router().navigate("/exercises"); // built afresh on every visit
        auto *speed = child<ui::ExerciseTile>(*app, "speedCards");
        auto *words = child<ui::ExerciseTile>(*app, "randomWords");
        QVERIFY(speed && words);
        QVERIFY(speed->showsPracticeBar());
        // A top-row tile grown under the pointer (110 %) keeps its round corners in view.
        const int grownReach = qCeil(words->height() * 0.05);
        QVERIFY(words->mapTo(words->parentWidget(), QPoint()).y() > grownReach);
        QVERIFY(!child<ui::ExerciseTile>(*app, "printDoc"));
    }
};

QTEST_MAIN(TestExercisesPage)
#include "tst_exercises_page.moc"
