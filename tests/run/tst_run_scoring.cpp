// Scoring of the digit disciplines (rows, threes, one a digit, spoken), of typed words, dates
// and names, the level-passed check, and what a finished run records: the counts, each item's
// outcome letter and the split times of memorisation.

#include "run/rules/cards.h"
#include "run/rules/names_rules.h"
#include "run/rules/run_record.h"
#include "run/rules/score_explanation.h"
#include "run/rules/scoring.h"
#include "run/rules/split_times.h"
#include "run/rules/text_answers.h"

#include <QJsonObject>
#include <QTest>

using namespace lumivo;
using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(DigitScoring)
Q_DECLARE_METATYPE(Score)
Q_DECLARE_METATYPE(RunOutcome)

namespace lumivo::run::rules {
// How QCOMPARE shows a score that differs.
char *toString(const Score &score)
{
    return QTest::toString(QString("correct %1, answered %2, total %3, point %4")
                               .arg(score.correct)
                               .arg(score.answered)
                               .arg(score.total)
                               .arg(score.point));
}
} // namespace lumivo::run::rules

namespace {

// Items are 0, 1, 2 … (mod 10); answers are written against them: "c" correct, "w" wrong,
// "_" empty, each optionally repeated as "c40".
DigitAnswers answersFor(const QString &pattern, const QList<int> &items)
{
    DigitAnswers answers;
    for (const QString &part : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int times = part.size() > 1 ? part.mid(1).toInt() : 1;
        for (int i = 0; i < times; ++i) {
            const int item = items.value(answers.size());
            if (part.at(0) == u'c')
                answers.append(item);
            else if (part.at(0) == u'w')
                answers.append((item + 1) % 10);
            else
                answers.append(std::nullopt);
        }
    }
    return answers;
}

// Three persons, recalled in the order 2, 0, 1; the third has no last name in Cyrillic.
generation::TwoSided<generation::Face> threeFaces()
{
    using generation::Face;
    generation::TwoSided<Face> faces;
    faces.showOnProblem = {Face{"a", {"Anna Maria", "Анна", "Сараа"}, {"Smith", "Смит"}},
                           Face{"b", {"Bold", "Болд", "Болор"}, {"Lee", "Ли"}},
                           Face{"c", {"Chen", "Чен", "Цэцэг"}, {"Wu", ""}}};
    faces.answerOrder = {2, 0, 1};
    return faces;
}

QList<int> itemsOf(int count)
{
    QList<int> items;
    for (int i = 0; i < count; ++i)
        items.append(i % 10);
    return items;
}

} // namespace

class TestRunScoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void digits_data()
    {
        QTest::addColumn<DigitScoring>("scoring");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("answered");
        QTest::addColumn<double>("point");
        const auto rows = DigitScoring::Rows40;
        QTest::newRow("row of 40 all correct") << rows << 80 << "c40" << 40 << 40 << 40.0;
        QTest::newRow("row of 40, one wrong") << rows << 80 << "c10 w c29" << 39 << 40 << 20.0;
        QTest::newRow("row of 40, two wrong") << rows << 80 << "w c38 w" << 38 << 40 << 0.0;
        QTest::newRow("last row answered to its 7th, all correct")
            << rows << 80 << "c47" << 47 << 47 << 47.0;
        QTest::newRow("last row 6 correct, 1 wrong of 7")
            << rows << 80 << "c40 c3 w c3" << 46 << 47 << 44.0;
        QTest::newRow("an empty cell in the middle scores half")
            << rows << 80 << "c20 _ c19" << 39 << 39 << 20.0;
        QTest::newRow("an empty row between two full ones")
            << rows << 120 << "c40 _40 c40" << 80 << 80 << 80.0;
        QTest::newRow("nothing answered") << rows << 80 << "" << 0 << 0 << 0.0;
        QTest::newRow("binary rows of 30, one wrong")
            << DigitScoring::Rows30 << 60 << "c30 c29 w" << 59 << 60 << 45.0;
        QTest::newRow("school binary: 3 right, one wrong of the next 3")
            << DigitScoring::Threes << 12 << "c3 c w c" << 5 << 6 << 3.0;
        QTest::newRow("school binary: a blank breaks its group")
            << DigitScoring::Threes << 9 << "c3 c _ c c3" << 8 << 8 << 6.0;
        QTest::newRow("school binary: a short last group")
            << DigitScoring::Threes << 5 << "c5" << 5 << 5 << 5.0;
        QTest::newRow("school numbers: a point a digit")
            << DigitScoring::Each << 8 << "c w _ c c" << 3 << 4 << 3.0;
        QTest::newRow("spoken: until the first wrong, passing empties")
            << DigitScoring::Spoken << 8 << "c c _ c w c" << 4 << 5 << 3.0;
        QTest::newRow("spoken: nothing wrong")
            << DigitScoring::Spoken << 5 << "c _ c" << 2 << 2 << 2.0;
    }
    void digits()
    {
        QFETCH(DigitScoring, scoring);
        QFETCH(int, amount);
        QFETCH(QString, answers);
        const QList<int> items = itemsOf(amount);
        const Score score = scoreDigits(scoring, answersFor(answers, items), items, amount);
        QTEST(score.correct, "correct");
        QTEST(score.answered, "answered");
        QTEST(score.point, "point");
        QCOMPARE(score.total, amount);
        // The explanation ends on the point the result shows.
        const QList<ExplanationLine> lines
            = explainDigits(scoring, checkDigits(answersFor(answers, items), items));
        QCOMPARE(lines.last().key, QString("result.scoring.total"));
        QCOMPARE(lines.last().args.value("point"), pointText(score.point));
    }

    // A row with one error shows at half, the others full; spoken numbers say where the
    // count stopped.
    void explanationShowsEachRow()
    {
        const QList<int> items = itemsOf(120);
        const QList<ExplanationLine> rows = explainDigits(
            DigitScoring::Rows40, checkDigits(answersFor("c40 c10 w c29 c3 w w", items), items));
        QStringList shown;
        for (const ExplanationLine &line : rows)
            shown.append(line.key + ' ' + line.args.value("row") + ' ' + line.args.value("mistakes")
                         + ' ' + line.args.value("points"));
        QCOMPARE(shown,
                 (QStringList{"result.scoring.rows 40  ",
                              "result.scoring.rowFull 1 0 40",
                              "result.scoring.rowHalf 2 1 20",
                              "result.scoring.rowZero 3 2 0",
                              "result.scoring.total   "}));
        QCOMPARE(rows.last().args.value("point"), QString("60"));

        const QList<ExplanationLine> spoken = explainDigits(
            DigitScoring::Spoken, checkDigits(answersFor("c c _ c w c", items), items));
        QCOMPARE(spoken.at(1),
                 (ExplanationLine{"result.scoring.spokenStop", {{"digit", "5"}, {"points", "3"}}}));
    }

    void spokenExampleWithRealDigits()
    {
        const DigitAnswers answers{3, 1, std::nullopt, 4, 9};
        const Score score = scoreDigits(DigitScoring::Spoken, answers, {3, 1, 5, 4, 2}, 5);
        QCOMPARE(score, (Score{3, 4, 5, 3}));
        QCOMPARE(boardPoint(DigitScoring::Spoken, score, true), 3.0);
        QCOMPARE(boardPoint(DigitScoring::Spoken, score, false), 0.0);
        QCOMPARE(boardPoint(DigitScoring::Rows40, score, false), 3.0);
    }

    // The outcome letters of each discipline's check: one letter a recalled item, in item
    // order, blank where nothing (or only spaces) was given, and the items past the answers
    // blank too.
    void outcomeLettersOfEachCheck_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("letters");
        QTest::newRow("digits, binary, spoken, images (places)")
            << "digits" << QStringList{"3", "", "5", "1"} << QStringList{"3", "4", "6", "1", "9"}
            << "R-WR-";
        QTest::newRow("words: case and outer spaces do not count")
            << "words" << QStringList{"Apple", " sun ", " ", "tree"}
            << QStringList{"apple", "sun", "moon", "three"} << "RR-W";
        QTest::newRow("dates: exactly the date")
            << "dates" << QStringList{"1999", "", "1202", "1650 "}
            << QStringList{"1999", "1650", "1201", "1650"} << "R-WW";
        QTest::newRow("cards: the right card in its slot")
            << "cards" << QStringList{"AS", "", "KH"} << QStringList{"AS", "2C", "QH", "TD"}
            << "R-W-";
        QTest::newRow("names: spaces inside and case do not count")
            << "names" << QStringList{"Bat Erdene", "", "Dorj", "x"}
            << QStringList{"BatErdene", "Sara", "Tuya", "Nomin"} << "R-WW";
    }
    void outcomeLettersOfEachCheck()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, items);
        QFETCH(QString, letters);
        QList<CellState> cells;
        if (check == "digits") {
            DigitAnswers digits;
            for (const QString &answer : answers)
                digits.append(answer.isEmpty() ? std::nullopt : std::optional<int>(answer.toInt()));
            QList<int> places;
            for (const QString &item : items)
                places.append(item.toInt());
            cells = checkDigits(digits, places);
        } else if (check == "words") {
            cells = checkTexts(answers, items);
        } else if (check == "dates") {
            cells = checkDates(answers, items);
        } else if (check == "cards") {
            cells = checkCards(answers, items);
        } else {
            cells = checkNames(answers, items);
        }
        QCOMPARE(outcomeLetters(cells), letters);
    }

    // Split times from a script of highlight moves "start@ms" and "end@ms" (memorisation
    // over), whatever moved the group: a key, an arrow, a beat or a page chosen.
    void splitTimes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("splits");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("by key, one group after another, the last closed at the end")
            << "0@0 2@1000 4@2500 end@4000" << QList<int>{1000, 1500, 1500} << QList<int>{0, 2, 4};
        QTest::newRow("by metronome, a group a beat, the last group kept until the end")
            << "0@0 2@3000 4@6000 6@9000 end@20000" << QList<int>{3000, 3000, 3000, 11000}
            << QList<int>{0, 2, 4, 6};
        QTest::newRow("a page chosen ahead, then a row back: in item order")
            << "0@0 2000@500 1960@700 end@1000" << QList<int>{500, 300, 200}
            << QList<int>{0, 1960, 2000};
        QTest::newRow("a group returned to adds up its stays")
            << "0@0 2@1000 0@1500 2@2500 end@3000" << QList<int>{2000, 1000} << QList<int>{0, 2};
        QTest::newRow("the same group again is no move")
            << "0@0 0@500 end@800" << QList<int>{800} << QList<int>{0};
        QTest::newRow("ended twice counts once")
            << "0@0 end@1000 end@5000" << QList<int>{1000} << QList<int>{0};
        QTest::newRow("no highlight group: none") << "end@1000" << QList<int>{} << QList<int>{};
    }
    void splitTimes()
    {
        QFETCH(QString, script);
        QFETCH(QList<int>, splits);
        QFETCH(QList<int>, starts);
        SplitTimes times;
        for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
            const QStringList parts = step.split('@');
            const qint64 ms = parts.at(1).toLongLong();
            if (parts.at(0) == "end")
                times.close(ms);
            else
                times.arrive(parts.at(0).toInt(), ms);
        }
        QCOMPARE(times.splitMs(), splits);
        QCOMPARE(times.starts(), starts);
    }

    // The strip's median and slowest group.
    void splitSummary_data()
    {
        QTest::addColumn<QList<int>>("splits");
        QTest::addColumn<int>("median");
        QTest::addColumn<int>("slowest");
        QTest::newRow("odd count: the middle one") << QList<int>{900, 4000, 1200} << 1200 << 1;
        QTest::newRow("even count: the mean of the middle two")
            << QList<int>{3000, 3000, 500, 700} << 1850 << 0;
        QTest::newRow("the last group slowest") << QList<int>{100, 200, 5000} << 200 << 2;
        QTest::newRow("one group") << QList<int>{1234} << 1234 << 0;
        QTest::newRow("none") << QList<int>{} << 0 << -1;
    }
    void splitSummary()
    {
        QFETCH(QList<int>, splits);
        QFETCH(int, median);
        QFETCH(int, slowest);
        QCOMPARE(summariseSplits(splits), (SplitSummary{median, slowest}));
    }

    void cellStates()
    {
        const DigitAnswers answers{1, 5, std::nullopt, 7};
        QCOMPARE(checkDigits(answers, {1, 2, 3}),
                 QList<CellState>({CellState::Correct, CellState::Wrong, CellState::Empty}));
        QCOMPARE(checkDigits({}, {4, 4}), QList<CellState>({CellState::Empty, CellState::Empty}));
    }

    void levelPassed_data()
    {
        QTest::addColumn<LevelType>("levelType");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("passed");
        QTest::newRow("level run all correct") << LevelType::Student << 40 << 40 << true;
        QTest::newRow("level run one short") << LevelType::Student << 39 << 40 << false;
        QTest::newRow("free run all correct") << LevelType::Player << 40 << 40 << false;
        QTest::newRow("school run all correct") << LevelType::School << 40 << 40 << false;
        QTest::newRow("nothing to recall") << LevelType::Student << 0 << 0 << false;
    }
    void levelPassed()
    {
        QFETCH(LevelType, levelType);
        QFETCH(int, correct);
        QFETCH(int, total);
        QTEST(lumivo::run::rules::levelPassed(levelType, Score{correct, correct, total, 0}),
              "passed");
    }

    void studentRunRecordsMinutesAndTheLog_data()
    {
        QTest::addColumn<RunOutcome>("outcome");
        QTest::addColumn<QJsonObject>("counts");
        // Blank cells are neither right nor wrong; only a level run names its rung.
        QTest::newRow("level run")
            << RunOutcome{Score{30, 36, 40, 28.5}, 28.5, LevelType::Student, 3}
            << QJsonObject{{"correct", 30},
                           {"wrong", 6},
                           {"point", 28.5},
                           {"format", "level"},
                           {"levelIndex", 3},
                           {"passed", false}};
        QTest::newRow("level run passed")
            << RunOutcome{Score{40, 40, 40, 40}, 40, LevelType::Student, 0}
            << QJsonObject{{"correct", 40},
                           {"wrong", 0},
                           {"point", 40},
                           {"format", "level"},
                           {"levelIndex", 0},
                           {"passed", true}};
        QTest::newRow("free run") << RunOutcome{Score{12, 12, 40, 12}, 12, LevelType::Player, 3}
                                  << QJsonObject{{"correct", 12},
                                                 {"wrong", 0},
                                                 {"point", 12},
                                                 {"format", "free"}};
        QTest::newRow("school run, board point apart from the score")
            << RunOutcome{Score{5, 9, 9, 5}, 3, LevelType::School, -1}
            << QJsonObject{{"correct", 5}, {"wrong", 4}, {"point", 3}, {"format", "school"}};
        QTest::newRow("level run without a rung")
            << RunOutcome{Score{0, 0, 40, 0}, 0, LevelType::Student, -1}
            << QJsonObject{{"correct", 0}, {"wrong", 0}, {"point", 0}, {"format", "level"}};
    }
    void studentRunRecordsMinutesAndTheLog()
    {
        QFETCH(RunOutcome, outcome);
        QFETCH(QJsonObject, counts);
        lumivo::state::FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(23, 59)));
        const std::optional<RunRecord> record
            = runRecord("student", "u7", "randomNumbers", 90500, 120000, outcome, clock);
        QVERIFY(record);
        QCOMPARE(record->minutes, 3.51);
        QJsonObject input{{"exercise", "randomNumbers"}, {"spentMinutes", 3.51}};
        for (auto it = counts.begin(); it != counts.end(); ++it)
            input.insert(it.key(), it.value());
        QCOMPARE(record->softwareLogVariables, (QJsonObject{{"input", input}}));
        QCOMPARE(record->saveTime.type, QStringLiteral("save/student today time"));
        const QJsonObject payload = record->saveTime.payload.toObject();
        QCOMPARE(payload.value("date").toString(), QStringLiteral("2026-03-09"));
        QCOMPARE(payload.value("userId").toString(), QStringLiteral("u7"));
        QCOMPARE(payload.value("value").toDouble(), 3.51);
    }

    void otherModesRecordNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("graduated") << "graduated";
        QTest::newRow("teacher") << "teacher";
        QTest::newRow("unknown") << "";
    }
    void otherModesRecordNothing()
    {
        QFETCH(QString, mode);
        lumivo::state::FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
        QVERIFY(!runRecord(mode, "u7", "randomNumbers", 90500, 120000, RunOutcome{}, clock));
        const Score all{10, 10, 10, 10};
        QVERIFY(!passedLevelRecord(mode, "u7", "randomNumbers", LevelType::Student, 2, all));
    }

    void passedLevelIsRecordedForAFaultlessLevelRun()
    {
        const Score all{10, 10, 10, 10};
        const std::optional<lumivo::state::Action> action
            = passedLevelRecord("student", "u7", "speedCards", LevelType::Student, 2, all);
        QVERIFY(action);
        QCOMPARE(action->type, QStringLiteral("change/student passed level"));
        QCOMPARE(action->payload.toObject().value("levelIndex").toInt(), 2);
        QVERIFY(!passedLevelRecord("student", "u7", "speedCards", LevelType::Player, 2, all));
        QVERIFY(!passedLevelRecord(
            "student", "u7", "speedCards", LevelType::Student, 2, Score{9, 10, 10, 9}));
    }

    // Typed answers: blank, the text comparison (trimmed, case-free) and the name comparison
    // (no spaces at all, case-free).
    void textComparison()
    {
        QVERIFY(isBlank(""));
        QVERIFY(isBlank("   \t"));
        QVERIFY(!isBlank(" a "));
        QVERIFY(sameText("  Apple ", "apple"));
        QVERIFY(sameText("ЖАЗ", "жаз"));
        QVERIFY(!sameText("app le", "apple"));
        QVERIFY(sameName("Anna Maria", "annamaria"));
        QVERIFY(!sameName("Anna-Maria", "annamaria"));
    }

    void words_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<Score>("score");
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty.append(QString("w%1").arg(i));
        QStringList upper = twenty;
        for (QString &word : upper)
            word = word.toUpper();
        QStringList oneWrong = twenty;
        oneWrong[7] = "nope";
        QTest::newRow("case does not matter") << upper << twenty << Score{20, 20, 20, 20};
        QTest::newRow("one wrong: half the row") << oneWrong << twenty << Score{19, 20, 20, 10};
        QTest::newRow("nothing answered") << QStringList{} << twenty << Score{0, 0, 20, 0};
        QTest::newRow("emoji and right-to-left text")
            << QStringList{"😀", "שלום"} << QStringList{"a", "b"} << Score{0, 2, 2, 0};
    }
    void words()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, words);
        QFETCH(Score, score);
        QCOMPARE(scoreWords(answers, words), score);
    }

    void dates_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<Score>("score");
        const QStringList dates{"1001", "1202", "1303", "1404", "1505", "1606"};
        QTest::newRow("3 right, 1 wrong, 2 blank: 2.5 rounded up")
            << QStringList{"1001", "1202", "1303", "1999", "", ""} << Score{3, 4, 6, 3};
        QTest::newRow("a deleted entry is not answered")
            << QStringList{"1001", ""} << Score{1, 1, 6, 1};
        QTest::newRow("two wrong: -1") << QStringList{"1", "2"} << Score{0, 2, 6, -1};
        QTest::newRow("one wrong: -0.5 rounds up to 0") << QStringList{"1"} << Score{0, 1, 6, 0};
        QTest::newRow("nothing") << QStringList{} << Score{0, 0, 6, 0};
    }
    void dates()
    {
        QFETCH(QStringList, answers);
        QFETCH(Score, score);
        const QStringList dates{"1001", "1202", "1303", "1404", "1505", "1606"};
        QCOMPARE(scoreDates(answers, dates), score);
        const QList<ExplanationLine> lines = explainDates(answers, dates);
        QCOMPARE(lines.last().args.value("point"), pointText(score.point));
    }

    // The explanation of dates shows the sum before its rounding.
    void datesExplained()
    {
        const QList<ExplanationLine> lines
            = explainDates({"1001", "1202", "1303", "1999", "", ""},
                           {"1001", "1202", "1303", "1404", "1505", "1606"});
        QCOMPARE(
            lines.at(1),
            (ExplanationLine{"result.scoring.datesSum",
                             {{"right", "3"}, {"wrong", "1"}, {"sum", "2.5"}, {"point", "3"}}}));
    }

    void dateCells()
    {
        for (const char *text : {"", "1", "2024", "0000"})
            QVERIFY2(acceptsDateText(text), text);
        for (const char *text : {"12345", "12a", " 1", "١٢", "-1"})
            QVERIFY2(!acceptsDateText(QString::fromUtf8(text)), text);
        QVERIFY(isCompleteYear("1000"));
        QVERIFY(isCompleteYear("2099"));
        QVERIFY(!isCompleteYear("2100"));
        QVERIFY(!isCompleteYear("0999"));
        QVERIFY(!isCompleteYear("999"));
    }

    // Picture rows of 5: all right scores 5; four right and a blank among them -1; a blank row
    // 0; the blank cells after the last answer do not count at all.
    void pictureRows_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<Score>("score");
        QTest::newRow("a row all right") << "c5" << Score{5, 5, 15, 5};
        QTest::newRow("four right and one blank inside") << "c2 _ c2" << Score{4, 4, 15, -1};
        QTest::newRow("a last row cut short by trailing blanks") << "c5 c3" << Score{8, 8, 15, 8};
        QTest::newRow("a right row, a blank row, a wrong one")
            << "c5 _5 w c4" << Score{9, 10, 15, 4};
        QTest::newRow("nothing") << "" << Score{0, 0, 15, 0};
    }
    void pictureRows()
    {
        QFETCH(QString, answers);
        QFETCH(Score, score);
        // The places of three rows of 5, written against as the digits are.
        QList<int> places;
        for (int i = 0; i < 15; ++i)
            places.append(i % 5 + 1);
        DigitAnswers typed = answersFor(answers, places);
        for (std::optional<int> &answer : typed) {
            if (answer == 0)
                answer = 9; // a wrong place that is not a right one by accident
        }
        QCOMPARE(scorePictureRows(typed, places, 5), score);
        const QList<ExplanationLine> lines = explainPictureRows(typed, places, 5);
        QCOMPARE(lines.last().args.value("point"), pointText(score.point));
        if (answers == "c5 _5 w c4") {
            QStringList keys;
            for (const ExplanationLine &line : lines)
                keys.append(line.key.section('.', -1));
            QCOMPARE(
                keys,
                (QStringList{
                    "pictures", "pictureRowFull", "pictureRowBlank", "pictureRowWrong", "total"}));
        }
    }

    // Names: the spelling of the run's language, the faces in the recall order, first names
    // or full names by language and kind of run, half a point off for each repeated answer.
    void names_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<Score>("score");
        QTest::newRow("spaces and case do not matter")
            << "en"
            << "student" << QStringList{" chen", "annamaria", "BO LD"} << Score{3, 3, 3, 3};
        QTest::newRow("mn asks the given names of the list, case aside")
            << "mn"
            << "student" << QStringList{"цэцэг", "Сараа", "Болд"} << Score{2, 3, 3, 2};
        QTest::newRow("cyrillic asks the person's own names, case aside")
            << "cyrillic"
            << "student" << QStringList{"чен", "", "Анна", "Смит", "БОЛД", "Lee"}
            << Score{4, 5, 6, 4};
        QTest::newRow("the same text for two faces: one repeat")
            << "en"
            << "student" << QStringList{"Chen", "Chen", ""} << Score{1, 2, 3, 0.5};
        QTest::newRow("a repeat is the same text exactly as typed")
            << "en"
            << "student" << QStringList{"Chen", "chen", ""} << Score{1, 2, 3, 1};
        QTest::newRow("two deleted entries: no repeat")
            << "en"
            << "student" << QStringList{"", "  ", "Bold"} << Score{1, 1, 3, 1};
        QTest::newRow("repeats can take the point below 0")
            << "en"
            << "student" << QStringList{"x", "x", "x"} << Score{0, 3, 3, -1};
        QTest::newRow("full names: a first and a last name per face")
            << "en"
            << "player" << QStringList{"Chen", "Wu", "Anna Maria", "smith", "Bold", "Li"}
            << Score{5, 6, 6, 5};
        QTest::newRow("full names: a repeat across first and last names")
            << "en"
            << "player" << QStringList{"Wu", "Wu", "", "", "", ""} << Score{1, 2, 6, 0.5};
        QTest::newRow("empty recall, first names")
            << "mn"
            << "player" << QStringList{} << Score{0, 0, 3, 0};
        QTest::newRow("empty recall, full names") << "en"
                                                  << "player" << QStringList{} << Score{0, 0, 6, 0};
    }
    void names()
    {
        QFETCH(QString, language);
        QFETCH(QString, levelType);
        QFETCH(QStringList, answers);
        QFETCH(Score, score);
        const NameLanguage nameLanguage = nameLanguageOf(language);
        const NameRecall recall = nameRecallOf(nameLanguage, levelTypeOf(levelType));
        const QStringList expected = expectedNames(threeFaces(), nameLanguage, recall);
        QCOMPARE(scoreNames(answers, expected), score);
        const QList<ExplanationLine> lines = explainNames(answers, expected);
        QCOMPARE(lines.at(1).args.value("correct"), QString::number(score.correct));
        QCOMPARE(lines.last().args.value("point"), pointText(score.point));
    }

    // Each language in each kind of run: the line under a face while memorising, the cells
    // recall asks per face (faces in the recall order) and the total. What is shown under a
    // face is exactly what is asked of it, so typing what was shown is right.
    void namesByLanguageAndRun_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("asked");
        const QStringList enFirst{"Anna Maria", "Bold", "Chen"};
        const QStringList enFull{"Anna Maria Smith", "Bold Lee", "Chen Wu"};
        const QStringList mn{"Сараа", "Болор", "Цэцэг"};
        const QStringList cyrillic{"Анна Смит", "Болд Ли", "Чен"};
        const QStringList enFirstAsked{"Chen", "Anna Maria", "Bold"};
        const QStringList enFullAsked{"Chen", "Wu", "Anna Maria", "Smith", "Bold", "Lee"};
        const QStringList mnAsked{"Цэцэг", "Сараа", "Болор"};
        const QStringList cyrillicAsked{"Чен", "", "Анна", "Смит", "Болд", "Ли"};
        QTest::newRow("en, level") << "en"
                                   << "student" << enFirst << enFirstAsked;
        QTest::newRow("en, athlete") << "en"
                                     << "player" << enFull << enFullAsked;
        QTest::newRow("en, school") << "en"
                                    << "school" << enFull << enFullAsked;
        QTest::newRow("mn, level") << "mn"
                                   << "student" << mn << mnAsked;
        QTest::newRow("mn, athlete") << "mn"
                                     << "player" << mn << mnAsked;
        QTest::newRow("mn, school") << "mn"
                                    << "school" << mn << mnAsked;
        QTest::newRow("cyrillic, level") << "cyrillic"
                                         << "student" << cyrillic << cyrillicAsked;
        QTest::newRow("cyrillic, athlete") << "cyrillic"
                                           << "player" << cyrillic << cyrillicAsked;
        QTest::newRow("cyrillic, school") << "cyrillic"
                                          << "school" << cyrillic << cyrillicAsked;
        QTest::newRow("an unknown language reads as mn") << "de"
                                                         << "player" << mn << mnAsked;
    }
    void namesByLanguageAndRun()
    {
        QFETCH(QString, language);
        QFETCH(QString, levelType);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, asked);
        const generation::TwoSided<generation::Face> faces = threeFaces();
        const NameLanguage nameLanguage = nameLanguageOf(language);
        const NameRecall recall = nameRecallOf(nameLanguage, levelTypeOf(levelType));
        const int perFace = namesPerFace(recall);
        QCOMPARE(perFace * faces.size(), asked.size());
        QCOMPARE(expectedNames(faces, nameLanguage, recall), asked);
        for (qsizetype face = 0; face < faces.size(); ++face) {
            QCOMPARE(
                memoCaption(faces.showOnProblem.at(face), nameLanguage, levelTypeOf(levelType)),
                captions.at(face));
            const int recalled = int(faces.answerOrder.indexOf(int(face)));
            QCOMPARE(asked.mid(recalled * perFace, perFace).join(' ').trimmed(), captions.at(face));
        }
        // Typing what was shown: every name there is right; the total is every cell asked.
        const int names = int(asked.size() - asked.count(QString()));
        QCOMPARE(scoreNames(asked, asked), (Score{names, names, int(asked.size()), double(names)}));
    }

    void pointTexts()
    {
        QCOMPARE(pointText(20), QStringLiteral("20"));
        QCOMPARE(pointText(2.5), QStringLiteral("2.5"));
        QCOMPARE(pointText(-1.5), QStringLiteral("-1.5"));
    }
};

QTEST_GUILESS_MAIN(TestRunScoring)
#include "tst_run_scoring.moc"
