// The peg pages in one application window: a table page's overlay and a whole drill driven
// by keys and clicks, ending on the right page with the counts stored.
#include "support/focus_ring.h"
#include "support/test_app.h"
#include "support/test_student.h"

#include "pegs/drill_views.h"
#include "pegs/peg_drill_page.h"
#include "pegs/peg_table_page.h"
#include "pegs/peg_table_view.h"
#include "pegs/weak_pegs_page.h"
#include "pegs/word_card_overlay.h"
#include "state/actions.h"
#include "ui/exercise_tile.h"
#include "ui/styled_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace lumivo;

namespace {

const QJsonObject kStudent = testStudent();

std::unique_ptr<TestApp> studentApp(const QString &language = "mn-mn")
{
    QJsonObject record{{"general", QJsonObject{{"language", language}, {"mode", "student"}}},
                       {"students", QJsonArray{kStudent}},
                       {"user", kStudent}};
    return std::make_unique<TestApp>(TestAppOptions{.language = language, .record = record});
}

int storedCount(TestApp &app, const QString &table, const QString &id)
{
    for (const QJsonObject &student : state::studentList(app.store().state())) {
        if (state::UserView(student).id() == "s1")
            return state::nailCount(student, table, id);
    }
    return -1;
}

// Typing as a keyboard of any language does: one key event a character.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

} // namespace

class TestPegPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlayStepsWithoutWrapping()
    {
        auto app = studentApp();
        app->open("/exercises/nail/nailCards");
        auto *page = app->pageAs<pegs::PegTablePage>();
        QVERIFY(page);
        pegs::WordCardOverlay *overlay = page->overlay();
        page->card()->view()->entryClicked(0);
        QVERIFY(overlay->isVisible());
        QTest::keyClick(&app->window(), Qt::Key_Left); // the first entry: nothing before it
        QCOMPARE(overlay->current(), 0);
        QTest::keyClick(&app->window(), Qt::Key_Right);
        QCOMPARE(overlay->current(), 1);
        overlay->openAt(51);
        QTest::keyClick(&app->window(), Qt::Key_Right); // the last: nothing after it
        QCOMPARE(overlay->current(), 51);
        QTest::keyClick(&app->window(), Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
    }

    // By keyboard: the arrows walk the table's entries (down its columns), Enter opens the
    // entry's card with the focus in it, Tab stays in the card, Escape gives the focus back.
    void tableByKeyboard()
    {
        TestApp app({.language = "mn-mn",
                     .record = {{"general", QJsonObject{{"language", "mn-mn"}, {"mode", "student"}}},
                                {"students", QJsonArray{kStudent}},
                                {"user", kStudent}},
                     .waitActive = true});
        app.open("/exercises/nail/nailCards");
        auto *page = app.pageAs<pegs::PegTablePage>();
        pegs::PegTableView *view = page->card()->view();
        view->setFocus(Qt::TabFocusReason);
        QCOMPARE(view->currentEntry(), 0);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentEntry(), 1);
        QTest::keyClick(view, Qt::Key_Right); // the next column, the entry beside
        const QRectF from = view->entryRect(1);
        const QRectF beside = view->entryRect(view->currentEntry());
        QVERIFY(beside.left() > from.left());
        QVERIFY(beside.top() < from.bottom() && beside.bottom() > from.top());
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->currentEntry(), view->entryCount() - 1);
        QTest::keyClick(view, Qt::Key_Home);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        pegs::WordCardOverlay *overlay = page->overlay();
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->current(), 1);
        QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(ringDrawnOn(overlay, QApplication::focusWidget()));
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(ringDrawnOn(overlay, QApplication::focusWidget()));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
        QCOMPARE(QApplication::focusWidget(), view);
    }

    // Two number runs that miss the pairs of 07, 13 and 42: the page shows exactly those as
    // the weakest with their counts, Enter on a cell opens its card with them, and the drill
    // of the weakest asks them first.
    void weakPegsFromRuns()
    {
        auto app = studentApp("en-us");
        results::PegRecall recall;
        for (const QChar digit : QString("0742139955"))
            recall.items.append(QString(digit));
        recall.outcomes = "RW-RWRRRRR"; // 07 wrong, 42 blank, 13 wrong; 99, 55 right
        recall.rows = {10};
        for (int run = 0; run < 2; ++run) {
            results::RunResult result;
            result.principal = "s1";
            result.mode = "student";
            result.exercise = "randomNumbers";
            app->results().record(result, results::pegRunTallies(result.exercise, recall));
        }
        app->open("/exercises/nail/weak/numbers");
        auto *page = app->pageAs<pegs::WeakPegsPage>();
        QVERIFY(page);
        QStringList weakest;
        for (const pegs::WeakPeg &peg : pegs::weakestPegs(page->grid(), 3))
            weakest.append(QString("%1 %2/%3").arg(peg.label).arg(peg.missed).arg(peg.met));
        QCOMPARE(weakest, (QStringList{"07 2/2", "13 2/2", "42 2/2"}));
        QCOMPARE(page->grid().pegs.at(99).met, 2);
        QCOMPARE(page->grid().pegs.at(99).missed, 0);

        auto *cell = page->findChild<QWidget *>("weakPeg_42");
        QVERIFY(cell);
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_Return);
        auto *counts = app->window().findChild<ui::StyledLabel *>("weakPegCounts");
        QVERIFY(counts && counts->isVisible());
        QVERIFY2(counts->text().startsWith("Met 2 times, missed 2 (100%)"),
                 qPrintable(counts->text()));
        QTest::keyClick(&app->window(), Qt::Key_Escape);
        QVERIFY(!counts->isVisible());

        QTest::mouseClick(page->findChild<QWidget *>("drillWeakest"), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/exercises/nail/nailNumbers/exercise"));
        auto *drill = app->pageAs<pegs::PegDrillPage>();
        QVERIFY(drill);
        QStringList asked;
        for (const pegs::NailWord &peg : drill->session().pegs())
            asked.append(peg.id);
        QCOMPARE(asked.mid(0, 3), (QStringList{"7", "13", "42"}));
        QCOMPARE(asked.size(), 5);
    }

    void unknownPegRoutesLeadNowhere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("table") << "/exercises/nail/nailNothing";
        QTest::newRow("group") << "/exercises/nail/detail/nailCards";
        QTest::newRow("part") << "/exercises/nail/nailNumbers/parts/9";
        QTest::newRow("drill") << "/exercises/nail/nailBinaryNumbers/exercise";
    }

    void unknownPegRoutesLeadNowhere()
    {
        QFETCH(QString, path);
        auto app = studentApp();
        app->open(path);
        QVERIFY(!app->pageAs<pegs::PegTablePage>());
        QVERIFY(!app->pageAs<pegs::PegDrillPage>());
    }

    // The tiles of the list, a group and the parts stand in the middle of the window, at its
    // first size and when it grows past the grid's widest.
    void tilePagesAreCentred_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("list") << "/exercises/nail" << QSize(1280, 720);
        QTest::newRow("group, wide")
            << "/exercises/nail/detail/nailBinaryNumbers" << QSize(1920, 1080);
        QTest::newRow("parts") << "/exercises/nail/nailNumbers/parts" << QSize(1280, 720);
        QTest::newRow("parts, wide") << "/exercises/nail/nailNumbers/parts" << QSize(1920, 1080);
    }
    void tilePagesAreCentred()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        auto app = studentApp();
        app->window().resize(size);
        app->open(path);
        QApplication::processEvents();
        const QList<ui::ExerciseTile *> tiles = app->page()->findChildren<ui::ExerciseTile *>();
        QVERIFY(!tiles.isEmpty());
        QRect spread;
        for (const ui::ExerciseTile *tile : tiles)
            spread |= QRect(tile->mapTo(&app->window(), QPoint()), tile->size());
        QVERIFY2(std::abs(spread.center().x() - size.width() / 2) <= 1,
                 qPrintable(
                     QStringLiteral("tiles span %1 to %2").arg(spread.left()).arg(spread.right())));
    }

    // The parts page opens further parts as progress arrives while it is shown.
    void partsFollowProgress()
    {
        auto app = studentApp("en-us");
        app->open("/exercises/nail/nailNumbers/parts");
        auto *second = app->child<ui::ExerciseTile>("2");
        QVERIFY(second);
        QVERIFY(!second->isActive());
        for (int id = 1; id <= 26; ++id) {
            for (int answer = 0; answer < 6; ++answer)
                app->dispatch(
                    state::actions::changeNailProgress("s1", QString::number(id), "nailNumbers"));
        }
        QVERIFY(second->isActive());
    }

    // A new student's card drill: five study cards, fifteen questions answered right (the
    // first one wrong once, through its peg card), +3 for each of the five pegs, and the
    // message leading back to the table page.
    void wholeCardDrill()
    {
        auto app = studentApp();
        app->open("/exercises/nail/nailCards/exercise");
        auto *page = app->pageAs<pegs::PegDrillPage>();
        QVERIFY(page);
        // In the window's first size the panel gives up height so "Next" is in view.
        auto *next = app->child<QWidget>("nextButton");
        QVERIFY(next);
        QWidget *viewport = next->parentWidget();
        while (viewport && !qobject_cast<QScrollArea *>(viewport->parentWidget()))
            viewport = viewport->parentWidget();
        QVERIFY(viewport);
        QTRY_VERIFY(
            viewport->rect().contains(QRect(next->mapTo(viewport, QPoint()), next->size())));
        for (int card = 0; card < 5; ++card) {
            QCOMPARE(page->session().screen(), pegs::DrillSession::Screen::StudyCard);
            QCOMPARE(page->session().cardPeg().id, QString::number(card + 1));
            app->pressEnter();
        }
        bool wentWrong = false;
        int rights = 0;
        while (page->session().screen() != pegs::DrillSession::Screen::Finished) {
            QCOMPARE(page->session().screen(), pegs::DrillSession::Screen::Question);
            const pegs::NailQuestion question = page->session().question();
            if (question.kind == pegs::QuestionKind::Write) {
                auto *field = app->child<QLineEdit>("writeField");
                QVERIFY(field);
                if (!wentWrong) {
                    typeText(field, "?");
                    QTest::keyClick(field, Qt::Key_Return);
                } else {
                    typeText(field, " " + question.correctAnswer.toUpper() + " ");
                }
            } else {
                const int right = int(question.answers.indexOf(question.correctAnswer));
                const int option = wentWrong ? right : (right + 1) % 4;
                QTest::keyClick(&app->window(), Qt::Key(Qt::Key_A + option));
                QTest::keyClick(&app->window(), Qt::Key(Qt::Key_A + right)); // ignored
            }
            QVERIFY(page->session().answered());
            if (!wentWrong) {
                QVERIFY(!page->session().answeredRight());
                QTRY_COMPARE(page->session().screen(), pegs::DrillSession::Screen::PegCard);
                QTest::keyClick(&app->window(), Qt::Key_Right);
                wentWrong = true;
                continue;
            }
            QVERIFY(page->session().answeredRight());
            ++rights;
            QTRY_VERIFY(page->session().finished() || !page->session().answered());
        }
        QCOMPARE(rights, 15);
        for (int id = 1; id <= 5; ++id)
            QCOMPARE(storedCount(*app, "nailCards", QString::number(id)), 3);
        QCOMPARE(storedCount(*app, "nailCards", "6"), 0);
        QVERIFY(app->messageOpen());
        QCOMPARE(app->messageType(), QString("success"));
        app->pressEnter();
        QTRY_COMPARE(app->router().path(), QString("/exercises/nail/nailCards"));
    }
};

QTEST_MAIN(TestPegPages)
#include "tst_peg_pages.moc"
