// The table of competition formats: the shipped rows all read, a faulty row is refused by
// name without taking its neighbours with it, and a format's list entries carry what the
// settings page and the run need.

#include "catalogue/competition_formats.h"
#include "catalogue/exercise_catalog.h"
#include "catalogue/format_list.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>

using namespace lumivo::catalogue;

namespace {

QJsonObject goodRow(const QString &id = "randomNumbers-5min-national")
{
    return {{"id", id},
            {"exercise", "randomNumbers"},
            {"standard", "national"},
            {"name",
             QJsonObject{{"mn-mn", "5 минутын тоо"},
                         {"en-us", "5-minute numbers"},
                         {"kk-mn", "5 минуттық сандар"}}},
            {"memoGivenTime", 300000},
            {"recallGivenTime", 900000},
            {"amount", 1000},
            {"highlightCount", 0},
            {"source", "rule book"}};
}

QJsonObject spokenRow()
{
    QJsonObject row = goodRow("spokenNumbers-international");
    row.insert("exercise", "spokenNumbers");
    for (const char *field : {"memoGivenTime", "recallGivenTime", "amount"})
        row.remove(field);
    row.insert("trials",
               QJsonArray{QJsonObject{{"amount", 100}, {"recallGivenTime", 300000}},
                          QJsonObject{{"amount", 200}, {"recallGivenTime", 600000}}});
    return row;
}

QByteArray tableOf(const QJsonArray &rows)
{
    return QJsonDocument(QJsonObject{{"formats", rows}}).toJson();
}

QString english(const QString &key, const QHash<QString, QString> &args)
{
    QString text = key;
    for (auto it = args.begin(); it != args.end(); ++it)
        text += ' ' + it.key() + '=' + it.value();
    return text;
}

} // namespace

class TestCompetitionFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedTableReadsWhole()
    {
        QFile file(qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR") + "/assets/data/formats.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const FormatTable table = readFormatTable(file.readAll());
        QCOMPARE(table.refusals, QStringList());
        QSet<QString> covered;
        for (const CompetitionFormat &f : table.formats)
            covered.insert(f.exerciseKey);
        for (const QString &key : ExerciseCatalog::mainKeys())
            QVERIFY2(covered.contains(key), qPrintable(key));
    }

    // One faulty row among good ones: refused with its name and why, the others kept.
    void faultyRowIsRefusedByName_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("refusal");
        const auto with = [](QJsonObject row, const QString &field, const QJsonValue &value) {
            if (value.isUndefined())
                row.remove(field);
            else
                row.insert(field, value);
            return row;
        };
        const QJsonObject good = goodRow("bad");
        const QJsonValue none = QJsonValue::Undefined;
        QTest::newRow("no id") << with(good, "id", none) << "row #2: no id";
        QTest::newRow("unknown exercise")
            << with(good, "exercise", "poems") << "row \"bad\": unknown exercise \"poems\"";
        QTest::newRow("unknown standard")
            << with(good, "standard", "club") << "row \"bad\": unknown standard \"club\"";
        QTest::newRow("no Kazakh name")
            << with(good, "name", QJsonObject{{"mn-mn", "a"}, {"en-us", "b"}, {"kk-mn", " "}})
            << "row \"bad\": no kk-mn name";
        QTest::newRow("no source") << with(good, "source", none) << "row \"bad\": no source";
        QTest::newRow("recall as text")
            << with(good, "recallGivenTime", "15") << "row \"bad\": impossible recall time";
        QTest::newRow("no memorisation time")
            << with(good, "memoGivenTime", 0) << "row \"bad\": impossible memorisation time";
        QTest::newRow("part of a second")
            << with(good, "memoGivenTime", 300500) << "row \"bad\": impossible memorisation time";
        QTest::newRow("negative amount")
            << with(good, "amount", -1) << "row \"bad\": impossible amount";
        QTest::newRow("half a highlight")
            << with(good, "highlightCount", 1.5) << "row \"bad\": impossible highlight count";
        QTest::newRow("trials outside spoken numbers")
            << with(good, "trials", QJsonArray{}) << "row \"bad\": trials outside spoken numbers";
        QJsonObject spoken = spokenRow();
        spoken.insert("id", "bad");
        QTest::newRow("spoken numbers without trials")
            << with(spoken, "trials", none) << "row \"bad\": spoken numbers without trials";
        QTest::newRow("a trial longer than the run holds")
            << with(spoken,
                    "trials",
                    QJsonArray{QJsonObject{{"amount", 1000}, {"recallGivenTime", 300000}}})
            << "row \"bad\": impossible trial";
        QJsonObject cards = with(good, "exercise", "speedCards");
        QTest::newRow("speed cards of two decks")
            << with(cards, "amount", 104) << "row \"bad\": speed cards are one deck";
        QTest::newRow("dates for 15 minutes")
            << with(with(good, "exercise", "fictionalDates"), "memoGivenTime", 900000)
            << "row \"bad\": this exercise memorises for 5 minutes only";
        QTest::newRow("an id used twice")
            << goodRow("first") << "row \"first\": the id is used twice";
    }
    void faultyRowIsRefusedByName()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, refusal);
        const FormatTable table = readFormatTable(tableOf({goodRow("first"), row, spokenRow()}));
        QCOMPARE(table.refusals, QStringList{refusal});
        QCOMPARE(table.formats.size(), 2);
        QCOMPARE(table.formats.first().id, QString("first"));
        QCOMPARE(table.formats.last().trials.size(), 2);
    }

    void unreadableTableOffersNothing()
    {
        const FormatTable table = readFormatTable("{\"formats\": {}}");
        QVERIFY(table.formats.isEmpty());
        QCOMPARE(table.refusals.size(), 1);
    }

    // A format is one entry; spoken numbers give one entry per trial, each fixed to its
    // trial's digits and recall time, at one digit a second.
    void entriesCarryTheRunSettings()
    {
        const FormatTable table = readFormatTable(tableOf({goodRow(), spokenRow()}));
        const QList<FormatEntry> entries = formatEntries(table.formats, "en-us", english);
        QCOMPARE(entries.size(), 3);
        const QJsonObject numbers = entries.at(0).routeState;
        QCOMPARE(numbers.value("levelType").toString(), QString("competition"));
        QCOMPARE(numbers.value("formatId").toString(), QString("randomNumbers-5min-national"));
        QCOMPARE(numbers.value("levelName").toString(), QString("5-minute numbers"));
        QCOMPARE(numbers.value("levelSettings").toObject(),
                 (QJsonObject{{"formatId", "randomNumbers-5min-national"},
                              {"timer", true},
                              {"metronome", 0},
                              {"highlightCount", 0},
                              {"amount", 1000},
                              {"memoGivenTime", 300000},
                              {"recallGivenTime", 900000}}));
        QVERIFY(entries.at(0).details.startsWith("exercise.formatTimes"));
        QVERIFY(entries.at(0).details.contains("amount=1000"));
        QVERIFY(entries.at(0).details.contains("memo=5"));
        QVERIFY(entries.at(0).details.contains("recall=15"));

        const QJsonObject second = entries.at(2).routeState.value("levelSettings").toObject();
        QCOMPARE(second.value("amount").toInt(), 200);
        QCOMPARE(second.value("speed").toInt(), 1000);
        QCOMPARE(second.value("memoGivenTime").toInt(), 200000);
        QCOMPARE(second.value("recallGivenTime").toInt(), 600000);
        QCOMPARE(second.value("formatTrial").toInt(), 2);
        QVERIFY(entries.at(2).title.contains("trial=2"));
        QVERIFY(entries.at(2).title.contains("trials=2"));
    }
};

QTEST_GUILESS_MAIN(TestCompetitionFormats)
#include "tst_competition_formats.moc"
