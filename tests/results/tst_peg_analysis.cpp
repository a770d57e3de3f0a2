#include "results/peg_analysis.h"

#include <QTest>

using namespace lumivo::results;

namespace {

// Cards: "AS KD" -> {"AS","KD"}; digits: "0123" -> {"0","1","2","3"}.
QStringList itemsOf(const QString &text, bool cards)
{
    if (cards)
        return text.split(QLatin1Char(' '));
    QStringList items;
    for (const QChar c : text)
        items.append(QString(c));
    return items;
}

// "7:m 42" -> meetings; ":m" marks a miss.
QList<PegMeeting> meetingsOf(const QString &text)
{
    QList<PegMeeting> meetings;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        meetings.append(
            {part.section(QLatin1Char(':'), 0, 0), part.endsWith(QLatin1String(":m")), {}});
    return meetings;
}

} // namespace

class TestPegAnalysis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pegIds_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("peg");
        QTest::newRow("00 is the last number row") << "numbers"
                                                   << "00"
                                                   << "100";
        QTest::newRow("07 is row 7") << "numbers"
                                     << "07"
                                     << "7";
        QTest::newRow("99") << "numbers"
                            << "99"
                            << "99";
        QTest::newRow("a single digit is no pair") << "numbers"
                                                   << "7"
                                                   << "";
        QTest::newRow("000000 is row 1") << "binary"
                                         << "000000"
                                         << "1";
        QTest::newRow("000011 reads 03, row 4") << "binary"
                                                << "000011"
                                                << "4";
        QTest::newRow("111111 is row 64") << "binary"
                                          << "111111"
                                          << "64";
        QTest::newRow("a 2 is no binary digit") << "binary"
                                                << "000002"
                                                << "";
        QTest::newRow("AS") << "cards"
                            << "AS"
                            << "1";
        QTest::newRow("AH") << "cards"
                            << "AH"
                            << "14";
        QTest::newRow("10H") << "cards"
                             << "10H"
                             << "23";
        QTest::newRow("KD") << "cards"
                            << "KD"
                            << "52";
        QTest::newRow("unknown suit") << "cards"
                                      << "KX"
                                      << "";
        QTest::newRow("unknown rank") << "cards"
                                      << "1S"
                                      << "";
    }
    void pegIds()
    {
        QFETCH(QString, system);
        QFETCH(QString, item);
        QFETCH(QString, peg);
        const PegSystem s = *pegSystemFromKey(system);
        const QString id = s == PegSystem::Numbers  ? numberPegId(item)
                           : s == PegSystem::Binary ? binaryPegId(item)
                                                    : cardPegId(item);
        QCOMPARE(id, peg);
    }

    void meetings_data()
    {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pairs in reading order") << "randomNumbers"
                                                << "070042"
                                                << "RRRRRR" << QList<int>{6} << "7 100 42";
        QTest::newRow("a wrong or blank digit misses its pair")
            << "randomNumbers"
            << "070042"
            << "RW-RRR" << QList<int>{6} << "7:m 100:m 42";
        QTest::newRow("blanks after the last answer do not count")
            << "randomNumbers"
            << "07004213"
            << "RRR-----" << QList<int>{8} << "7 100:m";
        QTest::newRow("a row with no answer does not count") << "randomNumbers"
                                                             << "07004213"
                                                             << "" << QList<int>{} << "";
        QTest::newRow("a blank row between answered rows does not count")
            << "spokenNumbers"
            << "070042131500"
            << "RR------RR--" << QList<int>{4, 4, 4} << "7 100:m 15";
        QTest::newRow("pairs start again at each row") << "randomNumbers"
                                                       << "123456"
                                                       << "RRRRRR" << QList<int>{3, 3} << "12 45";
        QTest::newRow("binary groups of six") << "binaryNumbers"
                                              << "000011111111"
                                              << "RRRRRRRRRRRW" << QList<int>{12} << "4 64:m";
        QTest::newRow("cards: the two wrong cards") << "speedCards"
                                                    << "AS KD 10H QC"
                                                    << "RWRW" << QList<int>{4} << "1 52:m 23 38:m";
        QTest::newRow("cards: an unanswered deck does not count")
            << "randomCards"
            << "AS KD 10H QC"
            << "RR--" << QList<int>{2, 2} << "1 52";
        QTest::newRow("cards: blanks inside an answered deck are misses")
            << "randomCards"
            << "AS KD 10H QC"
            << "-R--" << QList<int>{4} << "1:m 52";
    }
    void meetings()
    {
        QFETCH(QString, exercise);
        QFETCH(QString, items);
        QFETCH(QString, outcomes);
        QFETCH(QList<int>, rows);
        QFETCH(QString, expected);
        PegRecall recall;
        recall.items = itemsOf(items, exercise.endsWith(QLatin1String("Cards")));
        recall.outcomes
            = outcomes.isEmpty() ? QString(recall.items.size(), QLatin1Char('-')) : outcomes;
        recall.rows = rows.isEmpty() ? QList<int>{4, 4} : rows;
        QCOMPARE(pegMeetings(*pegSystemOfExercise(exercise), recall), meetingsOf(expected));
    }

    void tallies()
    {
        // Peg 7 twice (missed once), timed by its items' shares; 42 once.
        PegRecall recall;
        recall.items = itemsOf(QStringLiteral("074207"), false);
        recall.outcomes = QStringLiteral("RRRRRW");
        recall.rows = {6};
        recall.itemMs = {500, 700, 1000, 1000, 250, 250};
        const std::optional<PegRunTallies> run
            = pegRunTallies(QStringLiteral("randomNumbers"), recall);
        QVERIFY(run);
        QCOMPARE(run->system, PegSystem::Numbers);
        QCOMPARE(run->tallies,
                 (QList<PegTally>{{QStringLiteral("7"), 2, 1, 1.7, 2},
                                  {QStringLiteral("42"), 1, 0, 2.0, 1}}));
        // Untimed runs count meetings without time; other exercises have no pegs.
        recall.itemMs.clear();
        QCOMPARE(pegRunTallies(QStringLiteral("randomNumbers"), recall)->tallies.first(),
                 (PegTally{QStringLiteral("7"), 2, 1, 0, 0}));
        QVERIFY(!pegRunTallies(QStringLiteral("randomWords"), recall));
    }

    // A peg's time is its group's split time divided by the pegs of the group.
    void groupTimes_data()
    {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QList<int>>("splitMs");
        QTest::addColumn<QString>("expected"); // peg=seconds; peg=- untimed
        QTest::newRow("two pegs a group")
            << "randomNumbers"
            << "01234567" << QList<int>{0, 4} << QList<int>{4000, 2000} << "1=2 23=2 45=1 67=1";
        QTest::newRow("three pegs a group")
            << "randomNumbers"
            << "012345" << QList<int>{0} << QList<int>{3000} << "1=1 23=1 45=1";
        QTest::newRow("a pair across two groups")
            << "randomNumbers"
            << "0123" << QList<int>{0, 3} << QList<int>{3000, 1000} << "1=2 23=2";
        QTest::newRow("a group skipped is the stay before")
            << "randomNumbers"
            << "012345" << QList<int>{0, 4} << QList<int>{4000, 2000} << "1=2 23=2 45=2";
        QTest::newRow("a peg met in two groups: the mean")
            << "randomNumbers"
            << "0707" << QList<int>{0, 2} << QList<int>{900, 300} << "7=0.6";
        QTest::newRow("cards") << "randomCards"
                               << "AS KD 2H" << QList<int>{0, 2} << QList<int>{3000, 500}
                               << "1=1.5 52=1.5 15=0.5";
        QTest::newRow("no highlight") << "randomNumbers"
                                      << "0123" << QList<int>{} << QList<int>{} << "1=- 23=-";
        QTest::newRow("starts and times disagree")
            << "randomNumbers"
            << "0123" << QList<int>{0, 2} << QList<int>{900} << "1=- 23=-";
    }

    void groupTimes()
    {
        QFETCH(QString, exercise);
        QFETCH(QString, items);
        QFETCH(QList<int>, starts);
        QFETCH(QList<int>, splitMs);
        QFETCH(QString, expected);
        PegRecall recall;
        recall.items = itemsOf(items, exercise.endsWith(QLatin1String("Cards")));
        recall.outcomes = QString(recall.items.size(), QLatin1Char('R'));
        recall.rows = {int(recall.items.size())};
        recall.itemMs = itemShares(starts, splitMs, int(recall.items.size()));
        const std::optional<PegRunTallies> run = pegRunTallies(exercise, recall);
        QVERIFY(run);
        QStringList got;
        for (const PegTally &tally : run->tallies)
            got.append(tally.peg + QLatin1Char('=')
                       + (tally.timed ? QString::number(tally.seconds / tally.timed)
                                      : QStringLiteral("-")));
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }
};

QTEST_APPLESS_MAIN(TestPegAnalysis)
#include "tst_peg_analysis.moc"
