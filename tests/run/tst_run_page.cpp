// A run from the lead-in to the result in a real window, driven by keys and a stepped clock:
// the phases and their frames, the confirmation, the clock running out, the metronome and
// the spoken digits through a recording sound output, what a finished run records, each
// discipline's views with their keys and scoring, and one level run per discipline from the
// settings page's Start against the local service.

#include "support/focus_ring.h"
#include "support/local_service.h"
#include "support/scripted_server.h"
#include "support/sign_in.h"
#include "support/test_app.h"
#include "support/test_student.h"

#include "audio/recording_audio_player.h"
#include "catalogue/competition_formats.h"
#include "generation/problem.h"
#include "results/results_store.h"
#include "run/frames/clock_view.h"
#include "run/frames/level_passed_dialog.h"
#include "run/frames/page_list.h"
#include "run/frames/result_board.h"
#include "run/frames/run_frame.h"
#include "run/frames/school_frame.h"
#include "run/frames/scoring_panel.h"
#include "run/rules/cards.h"
#include "run/rules/text_answers.h"
#include "run/run_page.h"
#include "run/views/card_views.h"
#include "run/views/cell_editor.h"
#include "run/views/count_view.h"
#include "run/views/digit_grid_view.h"
#include "run/views/digit_memo_view.h"
#include "run/views/digit_recall_view.h"
#include "run/views/face_memo_view.h"
#include "run/views/face_recall_view.h"
#include "run/views/face_result_view.h"
#include "run/views/list_views.h"
#include "run/views/picture_grid_view.h"
#include "run/views/picture_views.h"
#include "run/views/school_groups_view.h"
#include "run/views/school_words_view.h"
#include "run/views/split_strip.h"
#include "run/views/spoken_view.h"
#include "run/views/text_list_view.h"
#include "settings/settings_page.h"
#include "state/views.h"
#include "ui/app_dialog.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/focusable.h"
#include "ui/notice_strip.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lumivo;
using Phase = lumivo::run::rules::Phase;

namespace {

const QJsonObject kStudent = testStudent();

QJsonObject digitsProblem(generation::ExerciseKind kind, const QList<int> &digits)
{
    generation::Problem problem;
    problem.kind = kind;
    problem.digits = digits;
    return problem.toJson();
}

// Ten persons, "Anna Lee" to "Jack Long" (in Cyrillic the first of them "Анна Ли", the given
// name of the application's list the same as the English), recalled in the reverse order.
generation::Problem namesProblem()
{
    static const QStringList first{
        "Anna", "Bold", "Carl", "Dana", "Emma", "Finn", "Gina", "Hugo", "Iris", "Jack"};
    static const QStringList last{
        "Lee", "Wu", "Diaz", "Fox", "Gray", "Hale", "Ivy", "Jones", "King", "Long"};
    generation::Problem problem;
    problem.kind = generation::ExerciseKind::NamesAndFaces;
    for (qsizetype i = 0; i < first.size(); ++i) {
        problem.faces.showOnProblem.append({"face-" + first.at(i),
                                            {first.at(i), first.at(i), first.at(i)},
                                            {last.at(i), last.at(i)}});
        problem.faces.answerOrder.prepend(int(i));
    }
    problem.faces.showOnProblem[0].firstName.cyrillic = "Анна";
    problem.faces.showOnProblem[0].lastName.cyrillic = "Ли";
    return problem;
}

QList<int> countingDigits(int count, int base = 10)
{
    QList<int> digits;
    for (int i = 0; i < count; ++i)
        digits.append((i * 7 + i / 3) % base);
    return digits;
}

QString digitsText(const QList<int> &digits)
{
    QString text;
    for (int digit : digits)
        text.append(QString::number(digit));
    return text;
}

// One application whose run pages use a stepped clock and a recording sound output.
struct Harness
{
    state::ManualClock clock{100000};
    audio::RecordingAudioPlayer player{clock};
    std::unique_ptr<TestApp> app;

    // Signed in as a made-up student, or, with `signedOut`, as nobody (the caller signs in);
    // `more` adds to the stored record.
    explicit Harness(const QString &server = {},
                     const QString &mode = "student",
                     bool signedOut = false,
                     const QJsonObject &more = {})
    {
        QJsonObject record{{"general", QJsonObject{{"language", "en-us"}, {"mode", mode}}}};
        if (!signedOut) {
            record.insert("students", QJsonArray{kStudent});
            record.insert("user", kStudent);
        }
        for (auto it = more.begin(); it != more.end(); ++it)
            record.insert(it.key(), it.value());
        app = std::make_unique<TestApp>(TestAppOptions{
            .server = server, .language = "en-us", .record = record, .waitActive = true});
        app->pages().replace(app::routes::mainExerciseRun,
                             run::runPageFactory(run::RunServices{&clock, &player}));
    }

    // Opens the run from its settings page, as Start does.
    void open(const QString &key, const QJsonObject &routeState)
    {
        app->open("/exercises/main/" + key + "/settings", routeState);
        app->open("/exercises/main/" + key + "/exercise", routeState);
    }
    run::RunPage *page() { return app->pageAs<run::RunPage>(); }
    void step(qint64 ms)
    {
        clock.advance(ms);
        if (run::RunPage *run = page())
            run->timeMoved();
    }
    void key(Qt::Key key) { QTest::keyClick(&app->window(), key); }
    // A key to the focused widget (a cell's editor), as the keyboard gives it.
    void keyInFocus(Qt::Key key)
    {
        QWidget *focus = app->window().focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key);
    }
    // Typing that goes where the keyboard's would: to the focused widget (a cell's editor).
    void typeInFocus(const QString &text)
    {
        QWidget *focus = app->window().focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, text);
    }
    // Keys as the keyboard gives them: to the window, which hands them to whatever holds the
    // focus; nothing is clicked first.
    void keyboard(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(app->window().windowHandle(), c.toLatin1());
    }
    // A click where the user sees a point of a widget, also when the widget is shown scaled
    // in the school frame: the window takes it, as a real click.
    void clickAt(QWidget *widget, QPoint local)
    {
        QPoint at;
        if (QGraphicsProxyWidget *proxy = widget->window()->graphicsProxyWidget()) {
            const QPointF scene
                = proxy->mapToScene(QPointF(widget->mapTo(widget->window(), local)));
            QGraphicsView *view = proxy->scene()->views().constFirst();
            at = view->viewport()->mapTo(&app->window(), view->mapFromScene(scene));
        } else {
            at = widget->mapTo(&app->window(), local);
        }
        QTest::mouseClick(app->window().windowHandle(), Qt::LeftButton, {}, at);
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(&app->window(), c.toLatin1());
    }
    // Types a text into the recall list's one editor, as a user would (keys reach the run
    // page first, which passes the typing on).
    void typeInCell(const QString &text)
    {
        auto *recall = view<run::ListRecallView>();
        QVERIFY(recall);
        // Any script: each character a key press carrying its text.
        for (char32_t point : text.toUcs4()) {
            const QString c = QString::fromUcs4(&point, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
            QApplication::sendEvent(recall->editor(), &press);
            QApplication::sendEvent(recall->editor(), &release);
        }
    }
    // Every item of a recall, right: digits typed, words and dates into their cells.
    void answerAll(const generation::Problem &problem)
    {
        if (!problem.digits.isEmpty()) {
            type(digitsText(problem.digits));
            return;
        }
        if (!problem.decks.isEmpty()) {
            auto *recall = view<run::CardRecallView>();
            QVERIFY(recall);
            for (int deck = 0; deck < problem.decks.size(); ++deck) {
                recall->choosePage(deck);
                for (const generation::PlayingCard &card : problem.decks.at(deck))
                    recall->pickCard(card.key);
            }
            return;
        }
        if (!problem.imageRows.isEmpty()) {
            QString places;
            for (const auto &row : problem.imageRows) {
                for (qsizetype i = 0; i < row.answerOrder.size(); ++i)
                    places.append(QString::number(row.answerAt(i).position));
            }
            type(places);
            return;
        }
        QStringList texts = problem.words;
        for (qsizetype i = 0; i < problem.events.answerOrder.size(); ++i)
            texts.append(problem.events.answerAt(i).date);
        auto *recall = view<run::ListRecallView>();
        QVERIFY(recall);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const int before = recall->selected();
            typeInCell(texts.at(i));
            if (recall->selected() == before)
                key(Qt::Key_Down);
        }
    }
    // With LUMIVO_TEST_GRAB set to a folder, saves the window there as <name>.png, to look at.
    void grab(const QString &name)
    {
        const QString folder = qEnvironmentVariable("LUMIVO_TEST_GRAB");
        if (folder.isEmpty())
            return;
        // As the event loop would have it before painting: the layouts settled.
        QTest::qWait(20);
        app->window().grab().save(folder + "/" + name + ".png");
    }
    // Whether a rectangle of a widget in the run frame is wholly in sight once the layouts
    // have settled and any glide to it has ended.
    bool inSight(QWidget *widget, const QRect &rect)
    {
        QTest::qWait(400);
        QWidget *viewport = page()->runFrame()->scrollArea()->viewport();
        return viewport->rect().contains(
            QRect(widget->mapTo(viewport, rect.topLeft()), rect.size()));
    }
    // The page shows all of its items at once: nothing to scroll.
    bool fitsWhole()
    {
        // The board is laid out at its width first and the view refitted after it, later on a
        // busy machine: allow the layouts time to settle.
        return QTest::qWaitFor(
            [this] {
                return page()->runFrame()->scrollArea()->verticalScrollBar()->maximum() == 0;
            },
            2000);
    }
    // A run of groups of 4 opened and memorised to its end by Enter; the pause then runs out by
    // itself or Enter skips it.
    void openAtRecall(const QString &exercise,
                      const QString &levelType,
                      const QJsonObject &problem,
                      bool waitOutPause)
    {
        open(exercise,
             {{"levelType", levelType},
              {"levelName", "Level"},
              {"settings", QJsonObject{{"highlightCount", 4}}},
              {"problem", problem}});
        leadIn();
        key(Qt::Key_Return);
        confirm(true);
        QCOMPARE(page()->phase(), Phase::Pause);
        if (!waitOutPause)
            key(Qt::Key_Return);
        for (int s = 0; s <= run::rules::kPauseSeconds && page()->phase() == Phase::Pause; ++s)
            step(1000);
        QCOMPARE(page()->phase(), Phase::Recall);
    }
    // Through the lead-in of five counts.
    void leadIn()
    {
        for (int i = 0; i < 5; ++i)
            step(1000);
    }
    void confirm(bool yes)
    {
        ui::ConfirmDialog *dialog = page()->confirmation();
        QVERIFY(dialog->isOpen());
        QTest::mouseClick(yes ? static_cast<QWidget *>(dialog->yesButton())
                              : static_cast<QWidget *>(dialog->noButton()),
                          Qt::LeftButton);
    }
    // What a recall view holds for a cell, as text.
    QString answerAt(int cell)
    {
        if (auto *list = view<run::ListRecallView>())
            return list->answers().value(cell);
        if (auto *digits = view<run::DigitRecallView>()) {
            const std::optional<int> digit = digits->answers().value(cell);
            return digit ? QString::number(*digit) : QString();
        }
        return "(no recall view)";
    }
    QString firstAnswer() { return answerAt(0); }
    // Where the outcome letters kept for the history disagree with the discipline's counts:
    // a letter a recalled item, R as many as right, R and W as many as answered.
    QString outcomesDisagree()
    {
        const run::rules::Score score = page()->discipline()->score();
        const QString letters = page()->discipline()->itemOutcomes();
        const results::OutcomeCounts counts = results::countOutcomes(letters);
        if (letters.size() == score.total && counts.right == score.correct
            && counts.right + counts.wrong == score.answered)
            return {};
        return QString("\"%1\" against correct %2, answered %3, total %4")
            .arg(letters)
            .arg(score.correct)
            .arg(score.answered)
            .arg(score.total);
    }
    template<class View>
    View *view()
    {
        return qobject_cast<View *>(page()->phaseView());
    }
};

QJsonObject levelRun(const QString &key, const QJsonObject &settings, const QList<int> &digits)
{
    const auto kind = *generation::exerciseKindOf(key);
    return {{"levelType", "student"},
            {"levelIndex", 2},
            {"levelName", "Level 3"},
            {"settings", settings},
            {"problem", digitsProblem(kind, digits)}};
}

} // namespace

class TestRunPage : public QObject
{
    Q_OBJECT

    LocalService m_service;
    QString m_serviceWhy;

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        m_serviceWhy = m_service.start();
    }

    // A level run of random numbers through every phase by keys: the lead-in counts, Enter
    // asks and "no" keeps memorising, the pause, typed answers, the result board, the
    // level-passed dialog and what the run records.
    void levelRunThroughEveryPhase()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpRequest &request) -> std::optional<HttpAnswer> {
            if (request.operationName() == "SOFTWARE_LOG")
                return HttpAnswer::data({{"softwareLog", true}});
            return std::nullopt;
        });
        Harness run(server.base());
        const QList<int> digits = countingDigits(40);
        run.open(
            "randomNumbers",
            levelRun("randomNumbers",
                     {{"amount", 40}, {"timer", false}, {"highlightCount", "6x6..4"}, {"line", 6}},
                     digits));
        QVERIFY(run.page());
        QCOMPARE(run.page()->phase(), Phase::LeadIn);
        QCOMPARE(run.page()->countView()->text(), QString("5"));
        run.key(Qt::Key_Right); // nothing during the lead-in
        run.step(1000);
        QCOMPARE(run.page()->countView()->text(), QString("4"));
        run.step(4000);
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        QVERIFY(run.page()->runFrame()->clock()->isHidden()); // a level run has no clock
        auto *memo = run.view<run::DigitMemoView>();
        QVERIFY(memo);
        run.key(Qt::Key_Right);
        QCOMPARE(memo->highlightStart(), 6);

        run.key(Qt::Key_Return);
        run.confirm(false);
        QVERIFY(!run.page()->confirmation()->isOpen());
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        run.step(90500);
        run.key(Qt::Key_Return);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QCOMPARE(run.page()->countView()->text(), QString("15"));
        QVERIFY(run.app->child<ui::PillButton>("instantMemoryButton"));
        run.key(Qt::Key_Return); // the pause ends at once
        QCOMPARE(run.page()->phase(), Phase::Recall);

        auto *recall = run.view<run::DigitRecallView>();
        QVERIFY(recall);
        run.type("x"); // refused
        QCOMPARE(recall->selected(), 0);
        run.type(digitsText(digits));
        QCOMPARE(recall->answers().at(39), std::optional<int>(digits.at(39)));
        run.step(120000);
        run.key(Qt::Key_Return);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Result);

        auto *board = run.app->child<run::ResultBoard>("resultBoard");
        QVERIFY(board);
        const QStringList columns = board->columnTexts();
        QVERIFY2(columns.join('|').contains("01:30.500"), qPrintable(columns.join('|')));
        QVERIFY2(columns.join('|').contains("02:00.000"), qPrintable(columns.join('|')));
        QVERIFY(run.page()->levelPassedDialog());
        QVERIFY(run.page()->levelPassedDialog()->isOpen());
        const state::AppState &state = run.app->store().state();
        QCOMPARE(state::lastPassedLevel(state, "s1", "randomNumbers"), 2);
        QCOMPARE(state::todayMinutes(state, "s1", "2026-12-15", "randomNumbers"), 3.51);
        QVERIFY(waitUntil([&] {
            for (const HttpRequest &request : server.requests)
                if (request.operationName() == "SOFTWARE_LOG")
                    return request.variables()
                               .value("input")
                               .toObject()
                               .value("spentMinutes")
                               .toDouble()
                           == 3.51;
            return false;
        }));
        run.keyInFocus(Qt::Key_Return);
        QVERIFY(!run.page()->levelPassedDialog()->isOpen());
        // The focus leaves the closed dialog: Tab walks the frame's shown controls to Finish.
        QWidget *finish = run.page()->runFrame()->finishButton();
        for (int i = 0; i < 4 && run.app->window().focusWidget() != finish; ++i) {
            // Where the keyboard sends it: to the focused widget, else to the window.
            QWidget *focus = run.app->window().focusWidget();
            QTest::keyClick(focus ? focus : &run.app->window(), Qt::Key_Tab);
            QVERIFY(run.app->window().focusWidget()->isVisible());
            QVERIFY(ringDrawnOn(run.page()->runFrame(), run.app->window().focusWidget()));
        }
        QCOMPARE(run.app->window().focusWidget(), finish);
        QVERIFY(ui::showsFocusRing(finish));
        run.keyInFocus(Qt::Key_Return); // the result leaves Enter to the focused button
        QCOMPARE(run.app->router().path(), QString("/exercises/main/randomNumbers/settings"));
    }

    // What a finished run records, by mode and kind of run; a run left early records nothing.
    void recordsByModeAndKind_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<bool>("leaveEarly");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("passedLevel");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<bool>("inHistory");
        QTest::newRow("student, level") << "student"
                                        << "student" << false << true << 2 << 0.1 << true;
        QTest::newRow("graduated, level: the dialog and the history")
            << "graduated"
            << "student" << false << true << -1 << 0.0 << true;
        QTest::newRow("student, free run") << "student"
                                           << "player" << false << false << -1 << 0.1 << true;
        QTest::newRow("student, left during recall")
            << "student"
            << "student" << true << false << -1 << 0.0 << false;
    }
    void recordsByModeAndKind()
    {
        QFETCH(QString, mode);
        QFETCH(QString, levelType);
        QFETCH(bool, leaveEarly);
        QFETCH(bool, dialog);
        QFETCH(int, passedLevel);
        QFETCH(double, minutes);
        QFETCH(bool, inHistory);
        Harness run({}, mode);
        const QList<int> digits = countingDigits(6, 2);
        QJsonObject routeState = levelRun("binaryNumbers", {{"amount", 6}}, digits);
        routeState.insert("levelType", levelType);
        run.open("binaryNumbers", routeState);
        run.leadIn();
        run.step(3000);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton); // no question
        QCOMPARE(run.page()->phase(), Phase::Pause);
        run.step(15000);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        run.type(digitsText(digits));
        run.step(3000);
        if (leaveEarly) {
            QTest::mouseClick(run.app->child<ui::RoundIconButton>("backButton"), Qt::LeftButton);
            QCOMPARE(run.app->router().path(), QString("/exercises/main/binaryNumbers/settings"));
        } else {
            QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            QCOMPARE(run.page()->phase(), Phase::Result);
            QCOMPARE(bool(run.page()->levelPassedDialog()), dialog);
        }
        const state::AppState &state = run.app->store().state();
        QCOMPARE(state::lastPassedLevel(state, "s1", "binaryNumbers"), passedLevel);
        QCOMPARE(state::todayMinutes(state, "s1", "2026-12-15", "binaryNumbers"), minutes);

        const QList<results::RunResult> history = run.app->results().allRuns();
        QCOMPARE(history.size(), inHistory ? 1 : 0);
        if (!inHistory)
            return;
        const results::RunResult &kept = history.first();
        QCOMPARE(kept.principal, QString("s1"));
        QCOMPARE(kept.mode, mode);
        QCOMPARE(kept.exercise, QString("binaryNumbers"));
        QCOMPARE(kept.levelType, levelType);
        QCOMPARE(kept.levelIndex, 2);
        QCOMPARE(kept.levelName, QString("Level 3"));
        QCOMPARE(kept.settings, QJsonObject({{"amount", 6}}));
        QCOMPARE(kept.memoUsedMs, 3000);
        QCOMPARE(kept.recallUsedMs, 3000);
        QCOMPARE(kept.minutes, 0.1);
        QCOMPARE(kept.correct, 6);
        QCOMPARE(kept.total, 6);
        QCOMPARE(kept.outcomes, QString("RRRRRR"));
        QCOMPARE(kept.levelPassed, levelType == "student");
        QCOMPARE(kept.day, QString("2026-12-15"));
        // Its six digits are one binary peg, met and not missed; the result leads to them.
        QVERIFY(run.app->window().findChild<QWidget *>("weakPegsLink"));
        // No highlight group, no split times and no strip of them.
        QVERIFY(kept.splitMs.isEmpty());
        QVERIFY(!run.app->window().findChild<run::SplitStrip *>("splitStrip"));
        const QList<results::PegTally> pegs
            = run.app->results().pegSums("s1", mode, results::PegSystem::Binary);
        QCOMPARE(pegs.size(), 1);
        QCOMPARE(pegs.first().met, 1);
        QCOMPARE(pegs.first().missed, 0);
    }

    // The result says "New personal best!" when a run beats the best of its format, the best
    // so far beside the point when it does not, and nothing on the format's first run.
    void personalBest()
    {
        Harness run;
        const QList<int> digits = countingDigits(6, 2);
        QJsonObject routeState = levelRun("binaryNumbers", {{"amount", 6}}, digits);
        routeState.insert("levelType", "player");
        const auto finish = [&](const QString &answers, bool stay = false) -> QString {
            run.open("binaryNumbers", routeState);
            run.leadIn();
            run.step(3000);
            QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            run.step(15000);
            run.type(answers);
            QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            if (run.page()->phase() != Phase::Result)
                return "not at the result";
            auto *best = run.app->child<ui::StyledLabel>("personalBest");
            const QString text = best ? best->text() : QString();
            if (!stay)
                QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            return text;
        };
        QString wrong = digitsText(digits);
        wrong[0] = wrong[0] == '0' ? '1' : '0';
        QCOMPARE(finish(wrong), QString());
        QCOMPARE(finish(digitsText(digits)), QString("New personal best!"));
        QCOMPARE(finish(wrong), QString("Personal best: 6"));
        QCOMPARE(finish(wrong, true), QString("Personal best: 6"));
        QCOMPARE(run.app->results().allRuns().size(), 4);
        // The result leads to the exercise's progress.
        QTest::mouseClick(run.app->child<ui::PillButton>("progressButton"), Qt::LeftButton);
        QCOMPARE(run.app->router().path(), QString("/progress/binaryNumbers"));
    }

    // A competition format's run: its 5 minutes, its own 15 minutes of recall in place of the
    // table's 20, and a row with one error shown at half in "How this was scored".
    void competitionRunScoredAndExplained()
    {
        Harness run;
        const QList<int> digits = countingDigits(80);
        run.open("randomNumbers",
                 {{"levelType", "competition"},
                  {"levelName", "5-minute numbers"},
                  {"formatId", "randomNumbers-5min-national"},
                  {"settings",
                   QJsonObject{{"amount", 80},
                               {"timer", true},
                               {"memoGivenTime", 300000},
                               {"recallGivenTime", 900000},
                               {"formatId", "randomNumbers-5min-national"}}},
                  {"problem", digitsProblem(generation::ExerciseKind::RandomNumbers, digits)}});
        run.leadIn();
        run::ClockView *clock = run.page()->runFrame()->clock();
        clock->refresh();
        QCOMPARE(clock->text(), QString("05:00"));
        run.key(Qt::Key_Return);
        run.confirm(true);
        run.step(15000);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        clock = run.page()->runFrame()->clock();
        clock->refresh();
        QCOMPARE(clock->text(), QString("15:00"));
        QString typed = digitsText(digits);
        typed[45] = typed.at(45) == '9' ? '0' : QChar(typed.at(45).unicode() + 1);
        run.type(typed);
        run.key(Qt::Key_Return);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Result);
        auto *panel = run.app->child<run::ScoringPanel>("scoringPanel");
        QVERIFY(panel);
        QCOMPARE(
            panel->shownLines().mid(1),
            (QStringList{ui::interpolate(run.app->t("result.scoring.rowFull"),
                                         {{"row", "1"}, {"points", "40"}}),
                         ui::interpolate(run.app->t("result.scoring.rowHalf"),
                                         {{"row", "2"}, {"points", "20"}}),
                         ui::interpolate(run.app->t("result.scoring.total"), {{"point", "60"}})}));
        QTest::mouseClick(panel->button(), Qt::LeftButton);
        QVERIFY(panel->dialog()->isOpen());
        run.grab("competition-result");
        // The history keeps the run under its format, whatever the limits shown.
        const QList<results::RunResult> kept = run.app->results().allRuns();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().settings.value("formatId").toString(),
                 QString("randomNumbers-5min-national"));
        QCOMPARE(results::formatKey(kept.first()), QString("format:randomNumbers-5min-national"));
    }

    // A spoken-numbers format runs its trials one after another: each result says where the
    // series stands and its best trial, and leads on to the next trial with its own digits;
    // the format's best in the history is its best trial.
    void spokenTrialsOneAfterAnother()
    {
        Harness run;
        const catalogue::CompetitionFormat *format
            = catalogue::CompetitionFormats::byId("spokenNumbers-national");
        QVERIFY(format);
        QCOMPARE(format->runCount(), 2);
        const QList<int> digits = countingDigits(100);
        run.open("spokenNumbers",
                 {{"levelType", "competition"},
                  {"levelName", format->name("en-us")},
                  {"settings", format->runSettings(0)},
                  {"problem", digitsProblem(generation::ExerciseKind::SpokenNumbers, digits)}});
        const auto runTrial = [&](const QString &answers) {
            for (int i = 0; i < 3; ++i)
                run.step(1000);
            run.step(5000);
            QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            run.step(15000);
            QCOMPARE(run.page()->phase(), Phase::Recall);
            run.type(answers);
            QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
            QCOMPARE(run.page()->phase(), Phase::Result);
        };
        runTrial(digitsText(digits.mid(0, 10)));
        QVERIFY(run.app->child<ui::StyledLabel>("trialLine"));
        QCOMPARE(run.app->child<ui::StyledLabel>("trialLine")->text(),
                 QString("Trial 1 of 2 · Best trial: 10"));
        run.grab("spoken-trial-1");
        auto *next = run.app->child<ui::PillButton>("nextTrialButton");
        QVERIFY(next);
        QCOMPARE(next->text(), QString("Start trial 2 of 2"));
        run::RunPage *first = run.page();
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(run.page() && run.page() != first);
        const QJsonObject second = run.app->router().location().state;
        const QJsonObject settings = second.value("settings").toObject();
        QCOMPARE(settings.value("formatTrial").toInt(), 2);
        QCOMPARE(settings.value("amount").toInt(), 200);
        QCOMPARE(settings.value("recallGivenTime").toDouble(), 600000.0);
        const QJsonArray secondDigits
            = second.value("problem").toObject().value("digits").toArray();
        QString four;
        for (int i = 0; i < 4; ++i)
            four += QString::number(secondDigits.at(i).toInt());
        QCOMPARE(secondDigits.size(), 200);
        runTrial(four);
        QCOMPARE(run.app->child<ui::StyledLabel>("trialLine")->text(),
                 QString("Trial 2 of 2 · Best trial: 10"));
        run.grab("spoken-trial-2");
        QVERIFY(!run.app->child<ui::PillButton>("nextTrialButton"));
        // Both trials are kept under the format; its best is the better trial.
        const QList<results::RunResult> kept = run.app->results().allRuns();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(results::formatKey(kept.at(0)), results::formatKey(kept.at(1)));
        QCOMPARE(run.app->child<ui::StyledLabel>("personalBest")->text(),
                 QString("Personal best: 10"));
    }

    // The memorisation clock reaching 0 ends memorisation without a question, once, even
    // with the question open; the recall clock hands over the answers given so far.
    void clocksRunOut()
    {
        Harness run;
        const QList<int> digits = countingDigits(80);
        run.open("randomNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 80}, {"timer", true}, {"memoGivenTime", 1}}},
                  {"problem", digitsProblem(generation::ExerciseKind::RandomNumbers, digits)}});
        run.leadIn();
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        run::ClockView *clock = run.page()->runFrame()->clock();
        QVERIFY(!clock->isHidden());
        clock->refresh();
        QCOMPARE(clock->text(), QString("01:00"));
        run.step(59999);
        run.key(Qt::Key_Return);
        QVERIFY(run.page()->confirmation()->isOpen());
        run.step(1);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QVERIFY(!run.page()->confirmation()->isOpen());
        run.step(15000);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        run.type("12");
        run.step(5 * 60000); // the recall table: 1 minute of memorising, 5 of recall
        QCOMPARE(run.page()->phase(), Phase::Result);
        QCOMPARE(run.page()->discipline()->score().answered, 2);
    }

    // With a metronome of 3 s and groups of 2: a beat every 3 s moves the group and ticks; a
    // key stops it; the toggle starts it again; it stops by itself on the last group.
    void metronome()
    {
        Harness run;
        run.open("randomNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 8}, {"highlightCount", 2}, {"metronome", 3}}},
                  {"problem",
                   digitsProblem(generation::ExerciseKind::RandomNumbers, countingDigits(8))}});
        QVERIFY(run.player.preloaded().contains("/sounds/bulk.mp3"));
        run.leadIn();
        auto *memo = run.view<run::DigitMemoView>();
        QVERIFY(memo);
        ui::RoundIconButton *toggle = run.page()->runFrame()->metronomeButton();
        QVERIFY(!toggle->isHidden());
        run.player.clear();
        run.step(2999);
        QCOMPARE(memo->highlightStart(), 0);
        run.step(1);
        QCOMPARE(memo->highlightStart(), 2);
        QCOMPARE(run.player.played(), QStringList{"/sounds/bulk.mp3"});
        run.key(Qt::Key_Left); // a key for the view stops the metronome
        QCOMPARE(memo->highlightStart(), 0);
        run.step(10000);
        QCOMPARE(memo->highlightStart(), 0);
        QCOMPARE(run.player.played().size(), 1);
        QTest::mouseClick(toggle, Qt::LeftButton);
        for (int beat = 0; beat < 5; ++beat)
            run.step(3000);
        // 0 → 2 → 4 → 6, the last group: the beat that reached it ticked, and nothing after.
        QCOMPARE(memo->highlightStart(), 6);
        QCOMPARE(run.player.played().size(), 1 + 3);
        QVERIFY(!memo->metronomeRunning());
    }

    // The history keeps how long the group stayed on each group: moved by the beat, by keys,
    // by a page chosen, and the last group until memorisation ends.
    void splitTimesOfMemorisation()
    {
        Harness run;
        const QList<int> digits = countingDigits(2500);
        run.open(
            "randomNumbers",
            {{"levelType", "player"},
             {"settings", QJsonObject{{"amount", 2500}, {"highlightCount", 2}, {"metronome", 3}}},
             {"problem", digitsProblem(generation::ExerciseKind::RandomNumbers, digits)}});
        run.leadIn();
        auto *memo = run.view<run::DigitMemoView>();
        run.step(3000); // the beat: 0 → 2
        run.step(1000);
        run.key(Qt::Key_Right); // 2 → 4, and the metronome stops
        run.step(500);
        run.key(Qt::Key_Left); // back on 2
        run.step(2000);
        QTest::mouseClick(run.page()->runFrame()->pageList()->findChild<QWidget *>("page2"),
                          Qt::LeftButton);
        QCOMPARE(memo->highlightStart(), 1000);
        run.step(700);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        run.step(15000);
        run.step(3000); // recall time does not count
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Result);
        const QList<results::RunResult> history = run.app->results().allRuns();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().splitMs, (QList<int>{3000, 3000, 500, 700}));
        QCOMPARE(history.first().outcomes, QString(2500, '-'));
        // The result shows them as a strip beside its actions, the first of the slowest marked;
        // it is no taller than the actions' line, so the result fits as it did before.
        const auto *strip = run.app->window().findChild<run::SplitStrip *>("splitStrip");
        QVERIFY(strip);
        QCOMPARE(strip->summary(), (run::rules::SplitSummary{1850, 0}));
        QVERIFY(strip->accessibleName().contains("1.9"));
        QVERIFY(strip->accessibleName().contains("3.0"));
        QVERIFY(strip->height()
                <= run.app->window().findChild<QWidget *>("progressButton")->height());
    }

    // Pages while memorising: without a highlight group Left and Right turn pages; choosing a
    // page in the list moves the group to its first item; the page follows the group.
    void pagesWhileMemorising()
    {
        Harness run;
        const QList<int> digits = countingDigits(2500);
        QJsonObject routeState{
            {"levelType", "player"},
            {"settings", QJsonObject{{"amount", 2500}, {"highlightCount", 0}}},
            {"problem", digitsProblem(generation::ExerciseKind::RandomNumbers, digits)}};
        run.open("randomNumbers", routeState);
        run.leadIn();
        auto *memo = run.view<run::DigitMemoView>();
        run::PageList *list = run.page()->runFrame()->pageList();
        QCOMPARE(list->line(), QString("1 / 3"));
        run.key(Qt::Key_Left); // already on the first
        QCOMPARE(memo->currentPage(), 0);
        run.key(Qt::Key_Right);
        run.key(Qt::Key_Right);
        run.key(Qt::Key_Right); // not past the last
        QCOMPARE(memo->currentPage(), 2);
        QCOMPARE(list->line(), QString("3 / 3"));

        routeState.insert("settings", QJsonObject{{"amount", 2500}, {"highlightCount", 2}});
        run.open("randomNumbers", routeState);
        run.leadIn();
        memo = run.view<run::DigitMemoView>();
        list = run.page()->runFrame()->pageList();
        QTest::mouseClick(list->findChild<QWidget *>("page3"), Qt::LeftButton);
        QCOMPARE(memo->currentPage(), 2);
        QCOMPARE(memo->highlightStart(), 2000);
        run.key(Qt::Key_Up); // one row back: onto the second page
        QCOMPARE(memo->highlightStart(), 1960);
        QCOMPARE(memo->currentPage(), 1);
        QCOMPARE(list->line(), QString("2 / 3"));
    }

    // Spoken numbers: the A-B-C lead-in in the male voice, digit k due k × speed after
    // memorisation starts, handed to the output ahead of time in the chosen voice, the filled
    // cell, the end one interval after the last digit, and "Finish" dropping what is pending.
    void spokenNumbers()
    {
        Harness run;
        const QList<int> digits{3, 1, 5, 4, 2, 9, 0, 7};
        run.open("spokenNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 8}, {"speed", "1000"}, {"voice", "female"}}},
                  {"problem", digitsProblem(generation::ExerciseKind::SpokenNumbers, digits)}});
        QCOMPARE(run.page()->countView()->text(), QString("A"));
        run.step(1000);
        QCOMPARE(run.page()->countView()->text(), QString("B"));
        run.step(1000);
        run.step(1000);
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        const qint64 start = run.clock.nowMs();
        QCOMPARE(run.player.played().mid(0, 3),
                 (QStringList{"/sounds/aman.mp3", "/sounds/bman.mp3", "/sounds/cman.mp3"}));
        QCOMPARE(run.player.requests().at(2).dueMs, start - 1000); // "C", a second before
        auto *spoken = run.view<run::SpokenView>();
        QVERIFY(spoken);
        QVERIFY(run.page()->runFrame()->pageList()->isHidden()); // heard, not paged
        for (int k = 1; k <= 8; ++k) {
            run.step(1000);
            QCOMPARE(spoken->grid()->filledCell(), k - 1);
        }
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        run.step(1000);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QList<audio::RecordingAudioPlayer::Request> digitsPlayed = run.player.requests().mid(3);
        QCOMPARE(digitsPlayed.size(), 8);
        for (int k = 1; k <= 8; ++k) {
            const auto &request = digitsPlayed.at(k - 1);
            QCOMPARE(request.assetPath, QString("/sounds/%1woman.mp3").arg(digits.at(k - 1)));
            QCOMPARE(request.dueMs, start + k * 1000);
            QVERIFY(request.askedAtMs <= request.dueMs - 1000 + 1);
        }
        run.step(15000);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        run.type("31");
        run.key(Qt::Key_Right);
        run.type("49");
        run.step(1000);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        // 3 1 _ 4 9 for 3 1 5 4 2: three points up to the first wrong digit, none shown
        // without the timer.
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 3);
        QCOMPARE(score.answered, 4);
        QCOMPARE(score.point, 3.0);
        QCOMPARE(run.page()->discipline()->boardPoint(), 0.0);
    }

    // Without a sound output the playback says so in the page, from the start or from the
    // step after the output stopped.
    void spokenWithoutSoundSaysSo_data()
    {
        QTest::addColumn<bool>("soundAtStart");
        QTest::newRow("no output at start") << false;
        QTest::newRow("the output stops while playing") << true;
    }
    void spokenWithoutSoundSaysSo()
    {
        QFETCH(bool, soundAtStart);
        Harness run;
        run.player.setAvailable(soundAtStart);
        run.open("spokenNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 4}, {"speed", 1000}}},
                  {"problem",
                   digitsProblem(generation::ExerciseKind::SpokenNumbers, countingDigits(4))}});
        for (int i = 0; i < 3; ++i)
            run.step(1000);
        auto *spoken = run.view<run::SpokenView>();
        QVERIFY(spoken);
        QCOMPARE(spoken->soundNotice()->isVisibleTo(spoken), !soundAtStart);
        run.player.setAvailable(false);
        run.step(1000);
        QVERIFY(spoken->soundNotice()->isVisibleTo(spoken));
        QVERIFY(spoken->soundNotice()->text().startsWith("No sound output was found"));
    }

    // The playback grid takes the room the page gives it, less the notice while it shows: whole
    // in the default window, larger in a larger one.
    void spokenGridTakesTheRoom_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("with sound") << true;
        QTest::newRow("without sound, under the notice") << false;
    }
    void spokenGridTakesTheRoom()
    {
        QFETCH(bool, sound);
        Harness run;
        run.player.setAvailable(sound);
        run.open("spokenNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 350}, {"speed", 1000}}},
                  {"problem",
                   digitsProblem(generation::ExerciseKind::SpokenNumbers, countingDigits(350))}});
        for (int i = 0; i < 3; ++i)
            run.step(1000);
        auto *spoken = run.view<run::SpokenView>();
        QVERIFY(spoken);
        QCOMPARE(spoken->soundNotice()->isVisibleTo(spoken), !sound);
        QCOMPARE(run.app->window().size(), QSize(1280, 720));
        QVERIFY(run.fitsWhole());
        const int cell = spoken->grid()->geometry().metrics().cell;
        run.app->window().resize(1920, 1080);
        QTRY_VERIFY(spoken->grid()->geometry().metrics().cell > cell);
        QVERIFY(run.fitsWhole());
        run.grab(sound ? "spoken-large" : "spoken-large-notice");
        // Fitted, the grid still holds every digit on its one page, the short last row too; and
        // so does the recall grid.
        QCOMPARE(spoken->grid()->pageCount(), 1);
        QCOMPARE(spoken->grid()->geometry().rowsOnPage(0), 12);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        run.key(Qt::Key_Return);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        auto *recall = run.view<run::DigitRecallView>();
        QVERIFY(recall);
        QTRY_VERIFY(recall->grid()->geometry().metrics().cell > cell);
        QCOMPARE(recall->pageCount(), 1);
    }

    void spokenFinishDropsThePendingDigit()
    {
        Harness run;
        run.open("spokenNumbers",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 8}, {"speed", 500}, {"voice", "male"}}},
                  {"problem",
                   digitsProblem(generation::ExerciseKind::SpokenNumbers, countingDigits(8))}});
        for (int i = 0; i < 3; ++i)
            run.step(1000);
        run.step(1500); // three digits
        auto *spoken = run.view<run::SpokenView>();
        QCOMPARE(spoken->playback().played(), 3);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QCOMPARE(run.player.drops().size(), 1);
        QVERIFY(run.player.stops().isEmpty()); // the sounding digit plays to its end
        run.key(Qt::Key_Return);
        QCOMPARE(run.view<run::DigitRecallView>()->answers().size(), qsizetype(8));
    }

    // A school run of binary numbers: the school frame, its arrows, "Болсон" asking first,
    // and scoring in threes.
    void schoolBinaryNumbers()
    {
        Harness run;
        const QList<int> digits{1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1};
        run.open("binaryNumbers",
                 {{"levelType", "school"},
                  {"levelName", "School"},
                  {"settings", QJsonObject{{"amount", 12}, {"highlightCount", 3}}},
                  {"problem", digitsProblem(generation::ExerciseKind::BinaryNumbers, digits)}});
        run.leadIn();
        run::SchoolFrame *frame = run.page()->schoolFrame();
        QVERIFY(frame);
        QVERIFY(!frame->clock()->isHidden()); // school runs always have 5 minutes
        QVERIFY(!frame->arrow(run::SchoolFrame::Arrow::Previous)->isEnabled());
        QTest::mouseClick(frame->arrow(run::SchoolFrame::Arrow::Next), Qt::LeftButton);
        QCOMPARE(run.view<run::DigitMemoView>()->highlightStart(), 3);
        QVERIFY(frame->arrow(run::SchoolFrame::Arrow::BackToStart)->isEnabled());
        QTest::mouseClick(frame->doneButton(), Qt::LeftButton);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        run.type("101100"); // the first three right, one of the next three wrong
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Result);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.point, 3.0);
        QCOMPARE(score.correct, 5);
        QCOMPARE(score.answered, 6);
        QVERIFY(run.app->child<run::SchoolResultBoard>("resultBoard"));
    }

    // The school board shows a used time capped at its clock's limit: the clock stops up to a
    // refresh late, and a minute that ran out reads a minute, not a millisecond more.
    void schoolBoardCapsUsedTime()
    {
        Harness run;
        run.open("binaryNumbers",
                 {{"levelType", "school"},
                  {"levelName", "School"},
                  {"settings", QJsonObject{{"amount", 6}, {"memoGivenTime", 1}}},
                  {"problem",
                   digitsProblem(generation::ExerciseKind::BinaryNumbers, {1, 0, 1, 1, 0, 0})}});
        run.leadIn();
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        run.step(60001);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        run.type("101");
        run.step(2500);
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Result);
        auto *board = run.app->child<run::SchoolResultBoard>("resultBoard");
        QVERIFY(board);
        QVERIFY2(board->text().contains("01:00.000"), qPrintable(board->text()));
        QVERIFY2(board->text().contains("00:02.500"), qPrintable(board->text()));
    }

    // A school run of random numbers: groups of 4 stepped by keys and arrows, recall in rows
    // of 8, one point a correct digit.
    void schoolRandomNumbers()
    {
        Harness run;
        const QList<int> digits = countingDigits(12);
        run.open("randomNumbers",
                 {{"levelType", "school"},
                  {"levelName", "School"},
                  {"settings", QJsonObject{{"amount", 12}, {"highlightCount", 4}}},
                  {"problem", digitsProblem(generation::ExerciseKind::RandomNumbers, digits)}});
        run.leadIn();
        auto *groups = run.view<run::SchoolGroupsView>();
        QVERIFY(groups);
        QCOMPARE(groups->groupText(0), digitsText(digits.mid(0, 4)));
        run.key(Qt::Key_Down);
        run.key(Qt::Key_Right);
        run.key(Qt::Key_Right); // not past the last group
        QCOMPARE(groups->group(), 2);
        QVERIFY(!run.page()->schoolFrame()->arrow(run::SchoolFrame::Arrow::Next)->isEnabled());
        QTest::mouseClick(run.page()->schoolFrame()->arrow(run::SchoolFrame::Arrow::BackToStart),
                          Qt::LeftButton);
        QCOMPARE(groups->group(), 0);
        run.grab("srn-memo");
        run.key(Qt::Key_Return);
        run.confirm(true);
        run.key(Qt::Key_Return);
        QCOMPARE(run.page()->phase(), Phase::Recall);
        QString answers = digitsText(digits);
        answers[3] = answers[3] == '1' ? '2' : '1';
        run.type(answers.left(10));
        run.grab("srn-recall");
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.point, 9.0);
        QCOMPARE(score.correct, 9);
        QCOMPARE(score.answered, 10);
        run.grab("srn-result");
    }

    // Random words: the group of rows moved by keys, a column sideways; recall through the one
    // editor, Down to the next row, Up back, the group following the selection; row scoring
    // that does not mind upper case.
    void randomWords()
    {
        Harness run;
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words.append(QString("word%1").arg(i));
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::RandomWords;
        problem.words = words;
        run.open("randomWords",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 40}, {"highlightCount", 5}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::ListMemoView>();
        QVERIFY(memo);
        run.key(Qt::Key_Down);
        QCOMPARE(memo->highlightStart(), 5);
        run.key(Qt::Key_Right); // a column on
        QCOMPARE(memo->highlightStart(), 25);
        run.key(Qt::Key_Right); // 45 is beyond the list
        QCOMPARE(memo->highlightStart(), 25);
        run.key(Qt::Key_Up);
        QCOMPARE(memo->highlightStart(), 20);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        run.key(Qt::Key_Return);

        auto *recall = run.view<run::ListRecallView>();
        QVERIFY(recall);
        QVERIFY(recall->editor()->isVisible());
        run.typeInCell("WORD0");
        run.key(Qt::Key_Down);
        run.typeInCell("word1 ");
        run.key(Qt::Key_Down);
        run.typeInCell("nope");
        run.key(Qt::Key_Up);
        QCOMPARE(recall->selected(), 1);
        QCOMPARE(recall->editor()->text(), QString("word1 "));
        run.key(Qt::Key_Right); // the row 20 on
        QCOMPARE(recall->selected(), 21);
        QCOMPARE(recall->list()->highlightStart(), 20);
        QCOMPARE(recall->answers().mid(0, 3), (QStringList{"WORD0", "word1 ", "nope"}));
        run.grab("words-recall");
        // Tab moves on in the list; a pasted page is cut to what a cell keeps; any script.
        run.key(Qt::Key_Tab);
        QCOMPARE(recall->selected(), 22);
        QApplication::clipboard()->setText(QString(10000, QChar(u'я')));
        recall->editor()->paste();
        QCOMPARE(recall->answers().at(22).size(), qsizetype(run::rules::kMaxAnswerLength));
        run.key(Qt::Key_Down);
        run.typeInCell("שלום 😀");
        QCOMPARE(recall->answers().at(23), QString("שלום 😀"));
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Result);
        // Answers go on to the 24th word, so the first row of 20 has two right, one wrong and
        // 17 empty cells (0), and the second (words 21-24) two empty and two wrong (0).
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 2);
        QCOMPARE(score.answered, 5);
        QCOMPARE(score.point, 0.0);
        QCOMPARE(score.total, 40);
        run.grab("words-result");
    }

    // Random words in a school run: the group in large boxes, the overview following it
    // sideways, the arrows; recall in pages of 50 with the yellow cell and the arrows; one
    // point a right word.
    void schoolRandomWords()
    {
        Harness run;
        QStringList words;
        for (int i = 0; i < 120; ++i)
            words.append(QString("үг%1").arg(i));
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::RandomWords;
        problem.words = words;
        run.open("randomWords",
                 {{"levelType", "school"},
                  {"levelName", "School"},
                  {"settings", QJsonObject{{"amount", 120}, {"highlightCount", 4}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::SchoolWordsView>();
        QVERIFY(memo);
        QCOMPARE(memo->groupWords(), words.mid(0, 4));
        run::SchoolFrame *frame = run.page()->schoolFrame();
        QVERIFY(!frame->arrow(run::SchoolFrame::Arrow::Previous)->isEnabled());
        for (int i = 0; i < 20; ++i)
            run.key(Qt::Key_Right);
        QCOMPARE(memo->highlightStart(), 80);
        QTRY_VERIFY(memo->overviewArea()->horizontalScrollBar()->value() > 0);
        QTest::mouseClick(frame->arrow(run::SchoolFrame::Arrow::Previous), Qt::LeftButton);
        QCOMPARE(memo->highlightStart(), 76);
        run.key(Qt::Key_Space);
        QCOMPARE(memo->highlightStart(), 0);
        run.grab("school-words-memo");
        QTest::mouseClick(frame->doneButton(), Qt::LeftButton);
        run.confirm(true);
        run.key(Qt::Key_Return);
        auto *recall = run.view<run::ListRecallView>();
        QVERIFY(recall);
        QCOMPARE(recall->pageCount(), 3); // pages of 50
        QCOMPARE(recall->list()->selectedGround(), QColor(0xff, 0xd9, 0x66));
        run.typeInCell("ҮГ0");
        QTest::mouseClick(run.page()->schoolFrame()->arrow(run::SchoolFrame::Arrow::Next),
                          Qt::LeftButton);
        run.typeInCell("wrong");
        run.key(Qt::Key_Down);
        run.typeInCell(" үг2 ");
        run.grab("school-words-recall");
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 2);
        QCOMPARE(score.answered, 3);
        QCOMPARE(score.point, 2.0);
        run.grab("school-words-result");
    }

    // Recall has the keyboard from its first moment, with nothing clicked, also after the pause
    // ran out by itself: what the keyboard types lands in the first cell, in every frame.
    void recallTakesTheKeyboardAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QJsonObject>("problem");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        generation::Problem words;
        words.kind = generation::ExerciseKind::RandomWords;
        words.words = QStringList{"cat", "dog", "sun", "sea"};
        generation::Problem dates;
        dates.kind = generation::ExerciseKind::FictionalDates;
        dates.events.showOnProblem = {{"1201", "A"}, {"1650", "B"}};
        dates.events.answerOrder = {1, 0};
        const QJsonObject numbers
            = digitsProblem(generation::ExerciseKind::RandomNumbers, countingDigits(12));
        const QJsonObject binary
            = digitsProblem(generation::ExerciseKind::BinaryNumbers, countingDigits(60, 2));
        QTest::newRow("school words") << "randomWords"
                                      << "school" << words.toJson() << "cat"
                                      << "cat";
        QTest::newRow("words") << "randomWords"
                               << "player" << words.toJson() << "dog"
                               << "dog";
        QTest::newRow("dates") << "fictionalDates"
                               << "player" << dates.toJson() << "1650"
                               << "1650";
        QTest::newRow("school numbers") << "randomNumbers"
                                        << "school" << numbers << "7"
                                        << "7";
        QTest::newRow("binary") << "binaryNumbers"
                                << "player" << binary << "1"
                                << "1";
        QTest::newRow("school binary") << "binaryNumbers"
                                       << "school" << binary << "1"
                                       << "1";
    }
    void recallTakesTheKeyboardAtOnce()
    {
        QFETCH(QString, key);
        QFETCH(QString, levelType);
        QFETCH(QJsonObject, problem);
        QFETCH(QString, typed);
        QFETCH(QString, first);
        Harness run;
        run.openAtRecall(key, levelType, problem, true);
        run.keyboard(typed);
        QCOMPARE(run.firstAnswer(), first);
    }

    // A click selects the cell under it, also in the school frame's scaled page, and what the
    // keyboard types next goes there.
    void clickSelectsTheCell_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QJsonObject>("problem");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        generation::Problem words;
        words.kind = generation::ExerciseKind::RandomWords;
        for (int i = 0; i < 60; ++i)
            words.words.append(QString("w%1").arg(i));
        const QJsonObject numbers
            = digitsProblem(generation::ExerciseKind::RandomNumbers, countingDigits(40));
        QTest::newRow("school words") << "randomWords"
                                      << "school" << words.toJson() << 23 << "w";
        QTest::newRow("words") << "randomWords"
                               << "player" << words.toJson() << 42 << "w";
        QTest::newRow("school numbers") << "randomNumbers"
                                        << "school" << numbers << 13 << "5";
        QTest::newRow("numbers") << "randomNumbers"
                                 << "player" << numbers << 27 << "5";
    }
    void clickSelectsTheCell()
    {
        QFETCH(QString, key);
        QFETCH(QString, levelType);
        QFETCH(QJsonObject, problem);
        QFETCH(int, cell);
        QFETCH(QString, typed);
        Harness run;
        run.openAtRecall(key, levelType, problem, false);
        run::RunGrid *grid = run.page()->phaseView()->findChild<run::RunGrid *>();
        QVERIFY(grid);
        run.clickAt(grid, grid->itemCentre(cell));
        QCOMPARE(grid->selected(), cell);
        run.keyboard(typed);
        QCOMPARE(run.answerAt(cell), typed);
    }

    // Binary numbers of 1,800 digits: the default window shows a whole page of 21 rows; where a
    // page cannot fit it scrolls, and a page chosen from the page list then shows the
    // highlighted row, not the rows below it.
    void binaryPagesFitAndKeepTheHighlight()
    {
        Harness run;
        run.open(
            "binaryNumbers",
            {{"levelType", "player"},
             {"settings", QJsonObject{{"amount", 1800}, {"highlightCount", 6}}},
             {"problem",
              digitsProblem(generation::ExerciseKind::BinaryNumbers, countingDigits(1800, 2))}});
        run.leadIn();
        auto *memo = run.view<run::DigitMemoView>();
        QVERIFY(memo);
        QScrollArea *scroll = run.page()->runFrame()->scrollArea();
        QCOMPARE(run.app->window().size(), QSize(1280, 720));
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);

        // Lower than the window may be, so that even the smallest legible cells do not fit.
        run.app->window().setMinimumSize(0, 0);
        run.app->window().resize(1280, 560);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        for (int i = 0; i < 20; ++i)
            run.key(Qt::Key_Down); // the last row of page 1, scrolled into view
        QCOMPARE(memo->highlightStart(), 600);
        QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
        QTest::qWait(300); // the scroll's glide ends
        run::DigitGridView *grid = memo->grid();
        for (int page : {1, 2}) {
            Q_EMIT run.page()->runFrame()->pageList()->pageChosen(page);
            QCOMPARE(memo->highlightStart(), page * 630);
            const auto row = [&] {
                return grid->geometry().rowRect(0).translated(
                    grid->mapTo(scroll->viewport(), QPoint()));
            };
            QTRY_VERIFY2(scroll->viewport()->rect().contains(row()),
                         qPrintable(QString("row at %1, viewport %2 high")
                                        .arg(row().top())
                                        .arg(scroll->viewport()->height())));
            run.key(Qt::Key_Down);
            run.key(Qt::Key_Down);
            QTest::qWait(300);
        }
        run.grab("binary-page-3");
    }

    // A result taller than the window (30 dates under the board) scrolls by keys.
    void resultScrollsByKeys()
    {
        generation::Problem dates;
        dates.kind = generation::ExerciseKind::FictionalDates;
        for (int i = 0; i < 30; ++i) {
            dates.events.showOnProblem.append({QString::number(1200 + i), QString("E%1").arg(i)});
            dates.events.answerOrder.append(29 - i);
        }
        Harness run;
        run.openAtRecall("fictionalDates", "player", dates.toJson(), false);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Result);
        QScrollBar *bar = run.page()->runFrame()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        run.key(Qt::Key_Down);
        QVERIFY(bar->value() > 0);
        run.key(Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        run.key(Qt::Key_PageUp);
        QVERIFY(bar->value() < bar->maximum());
        run.key(Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
    }

    // Fictional dates: recall in the shuffled order; a date cell takes digits only, at most
    // four, and a whole year moves on; +1 / -0.5 rounded up, shown only with the timer on.
    void fictionalDates()
    {
        Harness run;
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::FictionalDates;
        problem.events.showOnProblem = {{"1201", "A"}, {"1650", "B"}, {"1999", "C"}, {"2050", "D"}};
        problem.events.answerOrder = {2, 0, 3, 1};
        run.open("fictionalDates",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 4}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        QVERIFY(run.view<run::ListMemoView>());
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        run.key(Qt::Key_Return);
        auto *recall = run.view<run::ListRecallView>();
        QVERIFY(recall);
        run.typeInCell("19x9");
        QCOMPARE(recall->editor()->text(), QString("199"));
        run.typeInCell("9"); // "1999": right, and on to the next row
        QCOMPARE(recall->selected(), 1);
        run.typeInCell("1202"); // wrong
        QCOMPARE(recall->selected(), 2);
        run.typeInCell("12345"); // a year, and a digit of the next
        QCOMPARE(recall->answers().mid(2), (QStringList{"1234", "5"}));
        run.key(Qt::Key_Space); // the first row
        QCOMPARE(recall->selected(), 0);
        run.grab("dates-recall");
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 1);
        QCOMPARE(score.answered, 4);
        QCOMPARE(score.point, 0.0); // 1 - 3 × 0.5, rounded up
        QCOMPARE(run.page()->discipline()->boardPoint(), 0.0);
        run.grab("dates-result");
    }

    // Pictures: no group outside school runs, so Left and Right turn pages; recall of places
    // in the reordered rows; rows of 5 scored whole.
    void randomImages()
    {
        Harness run;
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::RandomImages;
        for (int r = 0; r < 6; ++r) {
            generation::TwoSided<generation::ImageCell> row;
            for (int c = 0; c < 5; ++c)
                row.showOnProblem.append({QString("/pictures/%1-%2.png").arg(r).arg(c), c + 1});
            row.answerOrder = {4, 3, 2, 1, 0};
            problem.imageRows.append(row);
        }
        run.open("randomImages",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"amount", 30}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::PictureMemoView>();
        QVERIFY(memo);
        QCOMPARE(memo->pageCount(), 2); // 6 rows, 5 to a page
        QVERIFY(run.fitsWhole());
        run.key(Qt::Key_Right);
        QCOMPARE(memo->currentPage(), 1);
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        run.key(Qt::Key_Return);
        auto *recall = run.view<run::PictureRecallView>();
        QVERIFY(recall);
        run.type("54321");          // the first row, right
        run.type("5432");           // the second: four right...
        run.key(Qt::Key_Backspace); // ...the fourth taken back...
        run.key(Qt::Key_Right);
        run.type("1"); // ...and the fifth right
        QCOMPARE(recall->answers().mid(5, 5), (run::rules::DigitAnswers{5, 4, 3, std::nullopt, 1}));
        QVERIFY(run.fitsWhole());
        run.grab("images-recall");
        // Up from the first row of page 2 selects the last row of page 1, which is shown.
        recall->choosePage(1);
        QCOMPARE(recall->selected(), 25);
        run.key(Qt::Key_Up);
        QCOMPARE(recall->selected(), 20);
        QCOMPARE(recall->currentPage(), 0);
        QVERIFY(run.inSight(recall->grid(), recall->grid()->geometry().cellRect(20)));
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 9);
        QCOMPARE(score.answered, 9);
        QCOMPARE(score.point, 4.0); // 5, then -1 for the row with a blank
        QCOMPARE(score.total, 30);
        QVERIFY(run.fitsWhole());
        run.grab("images-result");
    }

    // School images: the glow moves by the keys and the arrows over rows of `rowLength`.
    void schoolImages()
    {
        Harness run;
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::RandomImages;
        for (int r = 0; r < 3; ++r) {
            generation::TwoSided<generation::ImageCell> row;
            for (int c = 0; c < 4; ++c)
                row.showOnProblem.append({QString("/pictures/%1-%2.png").arg(r).arg(c), c + 1});
            row.answerOrder = {1, 0, 3, 2};
            problem.imageRows.append(row);
        }
        run.open("randomImages",
                 {{"levelType", "school"},
                  {"levelName", "School"},
                  {"settings", QJsonObject{{"amount", 12}, {"rowLength", 4}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::PictureMemoView>();
        QVERIFY(memo);
        run.key(Qt::Key_Down);
        QCOMPARE(memo->highlightStart(), 1);
        QTest::mouseClick(run.page()->schoolFrame()->arrow(run::SchoolFrame::Arrow::Next),
                          Qt::LeftButton);
        QCOMPARE(memo->highlightStart(), 2);
        run.grab("school-images-memo");
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        run.key(Qt::Key_Return);
        auto *recall = run.view<run::PictureRecallView>();
        QVERIFY(recall);
        run.type("5"); // only 1 to 4 in rows of four
        QCOMPARE(recall->selected(), 0);
        run.type("2134");    // the first two right, the last two swapped
        run.key(Qt::Key_Up); // the previous cell
        QCOMPARE(recall->selected(), 3);
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 2);
        QCOMPARE(score.answered, 4);
        QCOMPARE(score.point, 2.0);
    }

    // Cards: 60 in groups of 4, left to right; the group moves by keys and the footer's
    // buttons; recall fills slots in order from the pile, a selected slot takes the next card
    // and gives its old one back; decks scored whole.
    void cards()
    {
        Harness run;
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::RandomCards;
        const QStringList pile = run::rules::pickPileKeys();
        QList<generation::PlayingCard> first;
        QList<generation::PlayingCard> second;
        for (int i = 0; i < 52; ++i)
            first.append({pile.at(i), "/images/cards/" + pile.at(i) + ".png"});
        for (int i = 0; i < 8; ++i)
            second.append({pile.at(51 - i), "/images/cards/" + pile.at(51 - i) + ".png"});
        problem.decks = {first, second};
        run.open("randomCards",
                 {{"levelType", "player"},
                  {"settings",
                   QJsonObject{{"amount", 60},
                               {"highlightCount", 4},
                               {"direction", "leftToRight"},
                               {"answerDirection", "fromFirst"}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::CardMemoView>();
        QVERIFY(memo);
        run.key(Qt::Key_Right);
        QCOMPARE(memo->highlightStart(), 4);
        QCOMPARE(memo->groupKeys(), pile.mid(4, 4));
        run.key(Qt::Key_Down); // the deck's last group
        QCOMPARE(memo->highlightStart(), 48);
        QTest::mouseClick(run.app->child<QWidget>("nextDeck"), Qt::LeftButton);
        QCOMPARE(memo->highlightStart(), 52);
        QCOMPARE(memo->currentPage(), 1);
        run.key(Qt::Key_Down); // the second deck holds 8: its last card
        QCOMPARE(memo->highlightStart(), 59);
        run.key(Qt::Key_Up);
        QCOMPARE(memo->highlightStart(), 52);
        run.grab("cards-memo");
        QTest::mouseClick(run.app->child<QWidget>("finishButton"), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Pause);
        run.key(Qt::Key_Return);

        auto *recall = run.view<run::CardRecallView>();
        QVERIFY(recall);
        for (const QString &key : pile.mid(0, 3))
            recall->pickCard(key);
        QCOMPARE(recall->answers().mid(0, 4), (QStringList{"AS", "2S", "3S", ""}));
        recall->clickSlot(1);
        recall->pickCard("KD"); // replaces 2S, which goes back to the pile
        QCOMPARE(recall->answers().mid(0, 3), (QStringList{"AS", "KD", "3S"}));
        recall->pickCard("2S"); // the pile has it again: on to the next slot
        QCOMPARE(recall->answers().at(3), QString("2S"));
        recall->clickSlot(1);
        recall->clickSlot(3); // swapped
        QCOMPARE(recall->answers().mid(0, 4), (QStringList{"AS", "2S", "3S", "KD"}));
        run.grab("cards-recall");
        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        // The first deck: 3 right and 1 wrong among 4 slots: half of 4.
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, 3);
        QCOMPARE(score.answered, 4);
        QCOMPARE(score.point, 2.0);
        QCOMPARE(score.total, 60);
        run.grab("cards-result");
    }

    // Names and faces in "en" outside a level run: pages of 9 faces turned with Right while
    // memorising, full names recalled cell by cell with Tab (the page following the
    // selection, arrows doing nothing, a click selecting a cell), and the result scored with
    // half a point off for a repeated answer.
    // The run's language decides what is shown and what is asked: the person's own Cyrillic
    // names in a level run in "cyrillic", the given name alone in "mn".
    void namesInTheRunsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("cells");
        QTest::newRow("cyrillic, level") << "cyrillic"
                                         << "student"
                                         << "Анна Ли" << 20;
        QTest::newRow("mn, athlete") << "mn"
                                     << "player"
                                     << "Anna" << 10;
    }
    void namesInTheRunsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, levelType);
        Harness run;
        run.open("namesAndFaces",
                 {{"levelType", levelType},
                  {"levelName", "Level 1"},
                  {"settings", QJsonObject{{"language", language}, {"timer", false}}},
                  {"problem", namesProblem().toJson()}});
        run.leadIn();
        auto *memo = run.view<run::FaceMemoView>();
        QVERIFY(memo);
        QTEST(memo->grid()->caption(0), "caption");
        run.key(Qt::Key_Return);
        run.confirm(true);
        run.key(Qt::Key_Return);
        auto *recall = run.view<run::FaceRecallView>();
        QVERIFY(recall);
        QTEST(int(recall->answers().size()), "cells");
    }

    void namesAndFacesInFullNames()
    {
        Harness run;
        const generation::Problem problem = namesProblem();
        run.open("namesAndFaces",
                 {{"levelType", "player"},
                  {"settings", QJsonObject{{"language", "en"}, {"amount", 10}, {"timer", false}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::FaceMemoView>();
        QVERIFY(memo);
        QCOMPARE(memo->grid()->caption(0), QString("Anna Lee"));
        QVERIFY(!memo->highlightOn());
        run::PageList *list = run.page()->runFrame()->pageList();
        QCOMPARE(list->line(), QString("1 / 2"));
        QVERIFY(run.fitsWhole());
        run.grab("nf-memo");
        run.key(Qt::Key_Right);
        run.key(Qt::Key_Right); // not past the last
        QCOMPARE(memo->currentPage(), 1);
        QCOMPARE(list->line(), QString("2 / 2"));
        QCOMPARE(memo->grid()->geometry().countOnPage(1), 1);
        run.key(Qt::Key_Left);
        QCOMPARE(memo->currentPage(), 0);
        run.key(Qt::Key_Return);
        run.confirm(true);
        run.key(Qt::Key_Return);
        QCOMPARE(run.page()->phase(), Phase::Recall);

        auto *recall = run.view<run::FaceRecallView>();
        QVERIFY(recall);
        QCOMPARE(recall->answers().size(), qsizetype(20));
        QVERIFY(run.fitsWhole());
        QCOMPARE(recall->editor()->geometry(), recall->grid()->nameCellRect(0));
        list = run.page()->runFrame()->pageList();
        // Per face of the recall order (Jack Long first, Anna Lee last): first name, last name.
        const QStringList typed{"Jack", "Long", "  iris ", "KING", "Hugo", "Nobody", "",
                                "Ivy",  "Jack", "Hale",    "Emma", "Gray", "Dana",   "Fox",
                                "Carl", "Diaz", "Bold",    "Wu",   "Anna", ""};
        for (qsizetype cell = 0; cell < typed.size(); ++cell) {
            QCOMPARE(recall->selected(), int(cell));
            QCOMPARE(recall->currentPage(), cell < 18 ? 0 : 1);
            QCOMPARE(run.app->window().focusWidget(), static_cast<QWidget *>(recall->editor()));
            run.typeInFocus(typed.at(cell));
            if (cell == 3)
                run.grab("nf-recall");
            run.keyInFocus(Qt::Key_Tab);
            if (cell == 17)
                QCOMPARE(list->line(), QString("2 / 2"));
        }
        QCOMPARE(recall->answers(), typed);
        QCOMPARE(recall->selected(), 0); // from the last cell back to the first
        QCOMPARE(list->line(), QString("1 / 2"));
        run.key(Qt::Key_Right);
        run.key(Qt::Key_Down);
        QCOMPARE(recall->selected(), 0);
        QCOMPARE(recall->currentPage(), 0);
        QTest::mouseClick(
            recall->grid(), Qt::LeftButton, {}, recall->grid()->nameCellRect(5).center());
        QCOMPARE(recall->selected(), 5);
        QCOMPARE(recall->editor()->geometry(), recall->grid()->nameCellRect(5));
        QCOMPARE(recall->editor()->text(), QString("Nobody"));
        QTest::mouseClick(list->findChild<QWidget *>("page2"), Qt::LeftButton);
        QCOMPARE(recall->selected(), 18);

        QTest::mouseClick(run.page()->runFrame()->finishButton(), Qt::LeftButton);
        QCOMPARE(run.page()->phase(), Phase::Result);
        // 16 right; "Jack" typed again for Finn is a repeat.
        QCOMPARE(run.page()->discipline()->score(), (run::rules::Score{16, 18, 20, 15.5}));
        auto *board = run.app->child<run::ResultBoard>("resultBoard");
        QVERIFY(board->columnTexts().contains("15.5"));
        QVERIFY(!run.page()->levelPassedDialog());
        auto *result = run.view<run::FaceResultView>();
        QVERIFY(result);
        QVERIFY(run.fitsWhole());
        QCOMPARE(result->grid()->nameText(8), QString("Jack"));
        run.grab("nf-result");
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(result->grid(), &enter);
        QCOMPARE(result->grid()->nameText(8), QString("Finn"));
        QCOMPARE(result->grid()->nameText(6), QString("Gina"));
        run.grab("nf-result-hover");
    }

    // Pointing low on a pile card lifts it; a click there still picks that card, not the one
    // the lifted card no longer covers.
    void pickingLowOnAPileCard()
    {
        run::CardRecallView recall(52, false, run::rules::FillOrder::FromFirst);
        recall.resize(1280, 720);
        recall.show();
        QVERIFY(QTest::qWaitForWindowExposed(&recall));
        auto *pile = recall.findChild<QWidget *>("cardPile");
        QVERIFY(pile);
        const qreal pitch = (pile->width() - 120 * 209.0 / 320.0) / 51; // 52 cards in the row
        const QPoint low(qRound(10 * pitch + 4), pile->height() - 6);   // on the strip of the 11th
        const auto send = [pile](QEvent::Type type, QPoint at, Qt::MouseButton button) {
            QMouseEvent event(type,
                              at,
                              pile->mapToGlobal(at),
                              button,
                              type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                              {});
            QApplication::sendEvent(pile, &event);
        };
        send(QEvent::MouseMove, low, Qt::NoButton); // the card rises
        send(QEvent::MouseButtonPress, low, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, low, Qt::LeftButton);
        QCOMPARE(recall.answers().value(0), run::rules::pickPileKeys().at(10));
    }

    // Right to left: Right moves the group towards the start, Left onwards, Down to the deck's
    // right end (its first card) and Up to its left end (its last group); the metronome still
    // advances in reading order.
    void cardsRightToLeft()
    {
        Harness run;
        generation::Problem problem;
        problem.kind = generation::ExerciseKind::SpeedCards;
        const QStringList pile = run::rules::pickPileKeys();
        QList<generation::PlayingCard> deck;
        for (int i = 0; i < 10; ++i)
            deck.append({pile.at(i), "/images/cards/" + pile.at(i) + ".png"});
        problem.decks = {deck};
        run.open("speedCards",
                 {{"levelType", "player"},
                  {"settings",
                   QJsonObject{{"amount", 10},
                               {"highlightCount", 2},
                               {"direction", "rightToLeft"},
                               {"metronome", 3}}},
                  {"problem", problem.toJson()}});
        run.leadIn();
        auto *memo = run.view<run::CardMemoView>();
        QVERIFY(memo);
        run.step(3000); // a beat: onwards
        QCOMPARE(memo->highlightStart(), 2);
        run.key(Qt::Key_Right); // towards the start; the key stops the metronome
        QCOMPARE(memo->highlightStart(), 0);
        run.key(Qt::Key_Left);
        run.key(Qt::Key_Left);
        QCOMPARE(memo->highlightStart(), 4);
        run.key(Qt::Key_Up); // the left end: the last card of 10
        QCOMPARE(memo->highlightStart(), 9);
        run.key(Qt::Key_Down); // the right end: the first
        QCOMPARE(memo->highlightStart(), 0);
        run.step(10000);
        QCOMPARE(memo->highlightStart(), 0);
        run.grab("cards-rtl-memo");
    }

    // A school run of images from Start against the local service, in rows of four, every
    // place right.
    void schoolImagesFromStart()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        Harness run(m_service.baseUrl(),
                    "student",
                    true,
                    {{"mainExercise",
                      QJsonObject{{"randomImagesSettings",
                                   QJsonObject{{"rowLength", 4}, {"memoGivenTime", 60000}}}}}});
        QString why;
        QVERIFY2(signInStudent(*run.app, "100002", &why), qPrintable(why));
        run.app->open("/exercises/main/randomImages/settings",
                      {{"levelType", "school"}, {"levelName", "School"}});
        auto *settings = run.app->pageAs<settings::SettingsPage>();
        QVERIFY(settings);
        QTest::mouseClick(settings->startButton(), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return run.page() || run.app->messageOpen(); }, 60000),
                 "neither a run nor a message");
        QVERIFY2(!run.app->messageOpen(), qPrintable(run.app->messageText()));
        const auto problem
            = generation::Problem::fromJson(run.app->router().location().state.value("problem"));
        QVERIFY(problem.ok());
        QVERIFY(!problem.value->imageRows.isEmpty());
        QCOMPARE(problem.value->imageRows.first().size(), qsizetype(4));
        run.leadIn();
        QVERIFY(run.page()->schoolFrame());
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        run.key(Qt::Key_Return);
        run.answerAll(*problem.value);
        QTest::mouseClick(run.page()->schoolFrame()->doneButton(), Qt::LeftButton);
        run.confirm(true);
        QCOMPARE(run.page()->phase(), Phase::Result);
        const auto score = run.page()->discipline()->score();
        QCOMPARE(run.outcomesDisagree(), QString());
        QCOMPARE(score.correct, score.total);
        QCOMPARE(score.point, double(score.total));
        run.grab("school-images-result");
    }

    // A route state for another exercise's problem is refused like a missing one.
    void problemOfAnotherExercise()
    {
        Harness run;
        run.open("binaryNumbers",
                 {{"levelType", "player"},
                  {"problem", digitsProblem(generation::ExerciseKind::SpokenNumbers, {1, 2})}});
        QVERIFY(run.page()->isUnreadable());
        QVERIFY(run.app->child<QWidget>("runUnreadable"));
    }

    // From the settings page's Start against the local service to the recorded level and the
    // history's outcome letters, one run per discipline, answered from the problem the run was
    // given.
    void levelRunFromStart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("levelSettings");
        QTest::newRow("random numbers")
            << "randomNumbers" << QJsonObject{{"amount", 20}, {"timer", false}};
        QTest::newRow("binary numbers")
            << "binaryNumbers" << QJsonObject{{"amount", 30}, {"timer", false}};
        QTest::newRow("spoken numbers")
            << "spokenNumbers" << QJsonObject{{"amount", 5}, {"speed", 500}, {"timer", false}};
        QTest::newRow("random words")
            << "randomWords" << QJsonObject{{"amount", 10}, {"timer", false}};
        QTest::newRow("fictional dates")
            << "fictionalDates" << QJsonObject{{"amount", 5}, {"timer", false}};
        QTest::newRow("random images")
            << "randomImages" << QJsonObject{{"amount", 10}, {"timer", false}};
        QTest::newRow("abstract images")
            << "abstractImages" << QJsonObject{{"amount", 10}, {"timer", false}};
        QTest::newRow("speed cards")
            << "speedCards" << QJsonObject{{"amount", 10}, {"timer", false}};
        QTest::newRow("random cards")
            << "randomCards" << QJsonObject{{"amount", 60}, {"timer", false}};
        // A level in an English interface: first names only, in Latin script.
        QTest::newRow("names and faces")
            << "namesAndFaces" << QJsonObject{{"amount", 5}, {"timer", false}, {"language", "en"}};
    }
    void levelRunFromStart()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        QFETCH(QString, key);
        QFETCH(QJsonObject, levelSettings);
        Harness run(m_service.baseUrl(), "student", true);
        // The service's ordinary student signs in on this device, as a user would.
        QString why;
        QVERIFY2(signInStudent(*run.app, "100001", &why), qPrintable(why));
        const QString userId = state::UserView(run.app->store().state()).id();
        QVERIFY(!userId.isEmpty());
        run.app->open("/exercises/main/" + key + "/settings",
                      {{"levelType", "student"},
                       {"levelName", "Level 1"},
                       {"levelIndex", 0},
                       {"levelSettings", levelSettings}});
        auto *settings = run.app->pageAs<settings::SettingsPage>();
        QVERIFY(settings);
        QTest::mouseClick(settings->startButton(), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return run.page() || run.app->messageOpen(); }, 30000),
                 "neither a run nor a message");
        QVERIFY2(!run.app->messageOpen(), qPrintable(run.app->messageText()));
        const auto problem
            = generation::Problem::fromJson(run.app->router().location().state.value("problem"));
        QVERIFY(problem.ok());
        for (int i = 0; i < 5; ++i)
            run.step(1000);
        QCOMPARE(run.page()->phase(), Phase::Memorisation);
        if (key == "spokenNumbers") {
            for (int i = 0; i <= problem.value->digits.size(); ++i)
                run.step(500);
            QCOMPARE(run.player.played().size(), 3 + problem.value->digits.size());
        } else {
            run.step(20000);
            run.key(Qt::Key_Return);
            run.confirm(true);
        }
        QCOMPARE(run.page()->phase(), Phase::Pause);
        run.key(Qt::Key_Return);
        if (key == "namesAndFaces") {
            const generation::TwoSided<generation::Face> &faces = problem.value->faces;
            QCOMPARE(run.page()->pictureCount(), faces.size());
            for (qsizetype i = 0; i < faces.size(); ++i) {
                run.typeInFocus(faces.answerAt(i).firstName.en);
                run.keyInFocus(Qt::Key_Tab);
            }
            run.keyInFocus(Qt::Key_Return);
            run.confirm(true);
        } else {
            run.answerAll(*problem.value);
            run.key(Qt::Key_Return);
            run.confirm(true);
        }
        QCOMPARE(run.page()->phase(), Phase::Result);
        run.grab(key + "-level-result");
        QVERIFY2(run.page()->levelPassedDialog(),
                 qPrintable(QString("correct %1 of %2")
                                .arg(run.page()->discipline()->score().correct)
                                .arg(run.page()->discipline()->score().total)));
        QCOMPARE(state::lastPassedLevel(run.app->store().state(), userId, key), 0);
        // Every item right: an R an item in the history.
        const QList<results::RunResult> history = run.app->results().allRuns();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().outcomes,
                 QString(run.page()->discipline()->score().total, QLatin1Char('R')));
        QVERIFY(run.app->router().path().endsWith("/exercise"));
        QVERIFY(!run.app->messageOpen());
    }
};

QTEST_MAIN(TestRunPage)
#include "tst_run_page.moc"
