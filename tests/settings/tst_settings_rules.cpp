// The settings forms per exercise and context, the count tables, the school corrections and
// the editing rules of the metronome and typed-count fields.

#include "settings/count_tables.h"
#include "settings/field_rules.h"
#include "settings/school_corrections.h"
#include "settings/settings_form.h"

#include <QJsonArray>
#include <QTest>

using namespace lumivo::settings;

namespace {

const Translate kKeys = [](const QString &key) {
    return key;
};

PageRequest requestFor(const QString &key, Context context, std::optional<QJsonObject> level = {})
{
    PageRequest request;
    request.exerciseKey = key;
    request.context = context;
    request.levelSettings = std::move(level);
    return request;
}

QStringList fieldsOf(const QList<FormRow> &rows)
{
    QStringList fields;
    for (const FormRow &row : rows)
        fields.append(row.field);
    return fields;
}

const FormRow *rowFor(const QList<FormRow> &rows, const QString &field)
{
    for (const FormRow &row : rows) {
        if (row.field == field)
            return &row;
    }
    return nullptr;
}

} // namespace

class TestSettingsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formRowsPerContext_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("context");
        QTest::addColumn<QStringList>("fields");
        const int player = int(Context::Player), student = int(Context::Student),
                  school = int(Context::School), competition = int(Context::Competition);
        const auto row
            = [](const char *name, const char *key, int context, const QStringList &fields) {
                  QTest::newRow(name) << QString(key) << context << fields;
              };
        row("spoken numbers, player",
            "spokenNumbers",
            player,
            {"voice", "timer", "speed", "amount"});
        row("spoken numbers, level", "spokenNumbers", student, {"voice", "amount"});
        row("random words, player",
            "randomWords",
            player,
            {"highlightCount", "timer", "memoGivenTime", "metronome", "amount"});
        row("random words, level", "randomWords", student, {"highlightCount", "amount"});
        row("random words, school",
            "randomWords",
            school,
            {"highlightCount", "memoGivenTime", "amount"});
        row("fictional dates, player",
            "fictionalDates",
            player,
            {"highlightCount", "timer", "amount", "metronome"});
        row("fictional dates, level", "fictionalDates", student, {"highlightCount", "amount"});
        row("binary numbers, school",
            "binaryNumbers",
            school,
            {"line", "highlightCount", "memoGivenTime", "amount"});
        row("binary numbers, player",
            "binaryNumbers",
            player,
            {"line", "highlightCount", "timer", "memoGivenTime", "metronome", "amount"});
        row("random numbers, level",
            "randomNumbers",
            student,
            {"line", "highlightCount", "amount"});
        row("random numbers, school",
            "randomNumbers",
            school,
            {"highlightCount", "memoGivenTime", "amount"});
        row("images, school", "randomImages", school, {"rowLength", "memoGivenTime", "amount"});
        row("images, player", "randomImages", player, {"timer", "memoGivenTime", "amount"});
        row("images, level", "randomImages", student, {"amount"});
        row("names and faces, player",
            "namesAndFaces",
            player,
            {"language", "timer", "memoGivenTime", "amount"});
        row("speed cards, level",
            "speedCards",
            student,
            {"highlightCount", "direction", "answerDirection", "amount"});
        row("speed cards, player",
            "speedCards",
            player,
            {"highlightCount", "direction", "answerDirection", "timer", "metronome", "amount"});
        row("random cards, any",
            "randomCards",
            student,
            {"highlightCount",
             "direction",
             "answerDirection",
             "timer",
             "memoGivenTime",
             "metronome",
             "amount"});
        row("abstract images, level", "abstractImages", student, {"amount"});
        row("random numbers, competition",
            "randomNumbers",
            competition,
            {"memoGivenTime", "recallGivenTime", "amount", "highlightCount"});
        row("spoken numbers, competition",
            "spokenNumbers",
            competition,
            {"voice", "speed", "recallGivenTime", "amount"});
    }
    void formRowsPerContext()
    {
        QFETCH(QString, key);
        QFETCH(int, context);
        QFETCH(QStringList, fields);
        const QList<FormRow> rows = formRows(requestFor(key, Context(context)), {}, kKeys);
        QCOMPARE(fieldsOf(rows), fields);
        // Every row the principal can change has an action that stores it.
        for (const FormRow &row : rows) {
            if (row.kind != RowKind::ShownCount)
                QVERIFY2(settingsAction(key, row.field), qPrintable(key + " " + row.field));
        }
    }

    // A format's values are shown fixed, from the route state, whatever is stored.
    void competitionShowsTheFormat()
    {
        const QJsonObject format{{"memoGivenTime", 300000},
                                 {"recallGivenTime", 900000},
                                 {"amount", 1000},
                                 {"highlightCount", 2}};
        const QList<FormRow> rows
            = formRows(requestFor("randomNumbers", Context::Competition, format),
                       {{"amount", 40}, {"memoGivenTime", 60000}},
                       kKeys);
        QStringList shown;
        for (const FormRow &row : rows) {
            QVERIFY(!row.enabled);
            shown.append(row.shownText);
        }
        QCOMPARE(shown, (QStringList{"5 settings.min", "15 settings.min", "1000", "2"}));
        QCOMPARE(contextFromLevelType("competition"), Context::Competition);
        QCOMPARE(levelTypeText(Context::Competition), QString("competition"));
    }

    void menusOfferTheirChoices()
    {
        const QList<FormRow> numbers
            = formRows(requestFor("randomNumbers", Context::Player), {}, kKeys);
        const FormRow *time = rowFor(numbers, "memoGivenTime");
        QCOMPARE(time->choices.size(), 5);
        QCOMPARE(time->choices.at(2).label, QString("15 settings.min"));
        QCOMPARE(time->choices.at(2).value.toDouble(), 900000.0);
        QCOMPARE(rowFor(numbers, "line")->choices.last().value, QJsonValue("6x6..4"));
        QCOMPARE(rowFor(numbers, "metronome")->unit, QString("сек"));

        const QList<FormRow> spoken
            = formRows(requestFor("spokenNumbers", Context::Player), {}, kKeys);
        const FormRow *speed = rowFor(spoken, "speed");
        QCOMPARE(speed->choices.size(), 21);
        QCOMPARE(speed->choices.at(0).label, QString("0.5 settings.sec"));
        QCOMPARE(speed->choices.at(5).label, QString("1 settings.sec"));
        QCOMPARE(speed->choices.at(10).value.toInt(), 1500);

        const QList<FormRow> cards
            = formRows(requestFor("randomCards", Context::Player), {}, kKeys);
        QCOMPARE(rowFor(cards, "highlightCount")->choices.last().value, QJsonValue("3,3..2,2"));
        QCOMPARE(rowFor(cards, "metronome")->unit, QString("settings.sec"));
    }

    // The count shown: the level's, else the stored one; a stored value outside the choices
    // or of the wrong type is no selection.
    void countsAndStoredValues()
    {
        const QJsonObject stored{{"amount", 840}, {"memoGivenTime", 420000}, {"timer", "yes"}};
        const QList<FormRow> level
            = formRows(requestFor("randomNumbers", Context::Student, QJsonObject{{"amount", 40}}),
                       stored,
                       kKeys);
        QCOMPARE(rowFor(level, "amount")->shownText, QString("40"));
        QVERIFY(!rowFor(level, "amount")->enabled);
        const QList<FormRow> player
            = formRows(requestFor("randomNumbers", Context::Player), stored, kKeys);
        QCOMPARE(rowFor(player, "amount")->shownText, QString("840"));
        QCOMPARE(choiceIndex(*rowFor(player, "memoGivenTime"), stored.value("memoGivenTime")), -1);
        QCOMPARE(choiceIndex(*rowFor(player, "timer"), stored.value("timer")), -1);
        QCOMPARE(choiceIndex(*rowFor(player, "timer"), true), 0);
        QCOMPARE(choiceIndex(*rowFor(player, "memoGivenTime"), 300000), 1);

        // Dates outside a level show no count; images at school 600 when none is stored.
        QCOMPARE(rowFor(formRows(requestFor("fictionalDates", Context::Student), stored, kKeys),
                        "amount")
                     ->shownText,
                 QString());
        QCOMPARE(rowFor(formRows(requestFor("randomImages", Context::School), {}, kKeys), "amount")
                     ->shownText,
                 QString("600"));
        QCOMPARE(
            rowFor(
                formRows(requestFor("randomImages", Context::School), {{"amount", "many"}}, kKeys),
                "amount")
                ->shownText,
            QString("600"));
        // Spoken numbers' count is typed, except on a level.
        QVERIFY(
            rowFor(formRows(requestFor("spokenNumbers", Context::Player), stored, kKeys), "amount")
                ->enabled);
        QVERIFY(!rowFor(formRows(requestFor("spokenNumbers", Context::Student), stored, kKeys),
                        "amount")
                     ->enabled);
    }

    void countTables_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("school");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("count");
        QTest::newRow("numbers 15 min") << "randomNumbers" << false << 15 << 1680;
        QTest::newRow("numbers 60 min") << "randomNumbers" << false << 60 << 5040;
        QTest::newRow("numbers school 5 min") << "randomNumbers" << true << 5 << 80;
        QTest::newRow("numbers school other") << "randomNumbers" << true << 1 << 40;
        QTest::newRow("words 5 min") << "randomWords" << false << 5 << 200;
        QTest::newRow("words school 1 min") << "randomWords" << true << 1 << 50;
        QTest::newRow("binary 1 min") << "binaryNumbers" << false << 1 << 270;
        QTest::newRow("binary school 5 min") << "binaryNumbers" << true << 5 << 240;
        QTest::newRow("images school 5 min") << "randomImages" << true << 5 << 600;
        QTest::newRow("abstract 15 min") << "abstractImages" << false << 15 << 1200;
        QTest::newRow("faces 5 min") << "namesAndFaces" << false << 5 << 75;
        QTest::newRow("cards 30 min") << "randomCards" << false << 30 << 1560;
        QTest::newRow("cards 60 min") << "randomCards" << false << 60 << 2600;
    }
    void countTables()
    {
        QFETCH(QString, key);
        QFETCH(bool, school);
        QFETCH(int, minutes);
        QFETCH(int, count);
        QCOMPARE(countForTime(key, school, minutes * kMinuteMs), std::optional<int>(count));
        QVERIFY(!countForTime("spokenNumbers", false, kMinuteMs));
        QVERIFY(!countForTime("speedCards", false, kMinuteMs));
    }

    void schoolCorrections_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QJsonObject>("after");
        QTest::newRow("numbers: 15 min becomes 1 min and 40")
            << "randomNumbers"
            << QJsonObject{{"memoGivenTime", 900000}, {"amount", 1680}, {"highlightCount", 2}}
            << QJsonObject{{"memoGivenTime", 60000}, {"amount", 40}, {"highlightCount", 2}};
        QTest::newRow("numbers: 5 min keeps its time, count 80")
            << "randomNumbers"
            << QJsonObject{{"memoGivenTime", 300000}, {"amount", 840}, {"highlightCount", 4}}
            << QJsonObject{{"memoGivenTime", 300000}, {"amount", 80}, {"highlightCount", 4}};
        QTest::newRow("numbers: the pattern highlight becomes 2")
            << "randomNumbers"
            << QJsonObject{{"memoGivenTime", 60000},
                           {"amount", 40},
                           {"highlightCount", "6x6..4"},
                           {"line", "6x6..4"}}
            << QJsonObject{{"memoGivenTime", 60000},
                           {"amount", 40},
                           {"highlightCount", 2},
                           {"line", "6x6..4"}};
        QTest::newRow("binary: line and highlight 0 become 3")
            << "binaryNumbers"
            << QJsonObject{{"line", 0},
                           {"highlightCount", 0},
                           {"memoGivenTime", 300000},
                           {"amount", 1800}}
            << QJsonObject{
                   {"line", 3}, {"highlightCount", 3}, {"memoGivenTime", 300000}, {"amount", 240}};
        QTest::newRow("binary: 30 min becomes 1 min and 120")
            << "binaryNumbers"
            << QJsonObject{{"line", 6},
                           {"highlightCount", 6},
                           {"memoGivenTime", 1800000},
                           {"amount", 7200}}
            << QJsonObject{
                   {"line", 6}, {"highlightCount", 6}, {"memoGivenTime", 60000}, {"amount", 120}};
        QTest::newRow("words: highlight 10 becomes 1, 15 min becomes 5")
            << "randomWords"
            << QJsonObject{{"highlightCount", 10}, {"memoGivenTime", 900000}, {"amount", 400}}
            << QJsonObject{{"highlightCount", 1}, {"memoGivenTime", 300000}, {"amount", 100}};
        QTest::newRow("images: highlight 1, row length 4, count from the time")
            << "randomImages" << QJsonObject{{"memoGivenTime", 60000}, {"amount", 800}}
            << QJsonObject{{"memoGivenTime", 60000},
                           {"amount", 300},
                           {"highlightCount", 1},
                           {"rowLength", 4}};
        QTest::newRow("text where numbers belong")
            << "randomNumbers"
            << QJsonObject{{"memoGivenTime", "soon"}, {"amount", "lots"}, {"highlightCount", true}}
            << QJsonObject{{"memoGivenTime", 60000}, {"amount", 40}, {"highlightCount", 2}};
        QTest::newRow("nothing for other exercises")
            << "namesAndFaces" << QJsonObject{{"memoGivenTime", 900000}}
            << QJsonObject{{"memoGivenTime", 900000}};
    }
    void schoolCorrections()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, stored);
        QFETCH(QJsonObject, after);
        const QJsonObject corrected
            = applyCorrections(stored, schoolCorrectionsOnOpening(key, stored));
        QCOMPARE(QJsonValue(corrected).toVariant(), QJsonValue(after).toVariant());
        // School values stay as they are.
        QVERIFY(schoolCorrectionsOnOpening(key, corrected).isEmpty());
        QVERIFY(schoolCorrectionsWhileOpen(key, corrected).isEmpty());
    }

    void decimalField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value"); // -1: unchanged
        QTest::newRow("a number") << "1.5" << true << "1.5" << 1.5;
        QTest::newRow("a whole number") << "2" << true << "2" << 2.0;
        QTest::newRow("unfinished") << "1." << true << "1." << -1.0;
        QTest::newRow("cleared") << "" << true << "" << 0.0;
        QTest::newRow("two stops") << "1.2.3" << true << "1.2.3" << 1.2;
        QTest::newRow("letters") << "abc" << false << "" << -1.0;
        QTest::newRow("a minus") << "-1" << false << "" << -1.0;
        QTest::newRow("six characters") << "123456" << false << "" << -1.0;
    }
    void decimalField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        const std::optional<DecimalEdit> edit = editDecimal(typed);
        QCOMPARE(edit.has_value(), taken);
        if (!taken)
            return;
        QFETCH(QString, shown);
        QFETCH(double, value);
        QCOMPARE(edit->text, shown);
        QCOMPARE(edit->value.value_or(-1), value);
    }

    void leavingTheDecimalField()
    {
        QCOMPARE(leaveDecimal("1.")->text, QString("1"));
        QCOMPARE(*leaveDecimal("1.")->value, 1.0);
        QCOMPARE(leaveDecimal("")->text, QString("0"));
        QCOMPARE(leaveDecimal(".")->text, QString("0"));
        QCOMPARE(leaveDecimal("2.5.")->text, QString("2.5"));
        QVERIFY(!leaveDecimal("1.5"));
        QCOMPARE(decimalText(0), QString("0"));
        QCOMPARE(decimalText(1.5), QString("1.5"));
    }

    void typedCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count"); // -1: refused
        QTest::newRow("three digits") << "123" << 123;
        QTest::newRow("a fourth is refused") << "1234" << -1;
        QTest::newRow("trailing letter") << "12a" << 12;
        QTest::newRow("cleared") << "" << 0;
        QTest::newRow("no digits") << "ab" << 0;
    }
    void typedCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QCOMPARE(editTypedCount(typed).value_or(-1), count);
    }

    void routeStateReading()
    {
        const PageRequest level
            = PageRequest::fromRouteState("randomNumbers",
                                          {{"levelType", "student"},
                                           {"levelName", "Level 4"},
                                           {"levelIndex", 3},
                                           {"levelSettings", QJsonObject{{"amount", 40}}}});
        QCOMPARE(level.context, Context::Student);
        QCOMPARE(level.levelIndex, std::optional<int>(3));
        QCOMPARE(level.levelSettings->value("amount").toInt(), 40);
        // Odd route states: no crash, the free practice.
        const PageRequest odd = PageRequest::fromRouteState(
            "randomNumbers",
            {{"levelType", 5}, {"levelIndex", "three"}, {"levelSettings", QJsonArray{}}});
        QCOMPARE(odd.context, Context::Player);
        QVERIFY(!odd.levelIndex);
        QVERIFY(!odd.levelSettings);
    }
};

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settings_rules.moc"
