#include "pegs/weak_pegs.h"

#include <QTest>

using namespace lumivo::pegs;
using lumivo::results::PegSystem;
using lumivo::results::PegTally;

class TestWeakPegs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void grids_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        QTest::newRow("numbers read 00 to 99") << int(PegSystem::Numbers) << 10 << 100 << "00"
                                               << "01"
                                               << "99";
        QTest::newRow("cards a suit a row") << int(PegSystem::Cards) << 13 << 52 << "AS"
                                            << "2S"
                                            << "KD";
        QTest::newRow("binary in eights") << int(PegSystem::Binary) << 8 << 64 << "000-000"
                                          << "000-001"
                                          << "111-111";
    }
    void grids()
    {
        QFETCH(int, system);
        QFETCH(int, columns);
        QFETCH(int, size);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, last);
        const WeakPegGrid grid = weakPegGrid(PegSystem(system), {});
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.pegs.size(), size);
        QCOMPARE(grid.pegs.at(0).label, first);
        QCOMPARE(grid.pegs.at(1).label, second);
        QCOMPARE(grid.pegs.last().label, last);
    }

    // The sums land on their pegs; the weakest come by miss rate, the slower first at equal
    // rates; unmissed pegs only fill up behind the missed ones.
    void weakest()
    {
        const QList<PegTally> sums{{"100", 4, 2, 0, 0},
                                   {"7", 2, 1, 6.0, 2},
                                   {"42", 3, 3, 0, 0},
                                   {"13", 5, 0, 0, 0},
                                   {"99", 1, 1, 1.0, 1},
                                   {"50", 10, 1, 0, 0},
                                   {"51", 10, 2, 0, 0}};
        const WeakPegGrid grid = weakPegGrid(PegSystem::Numbers, sums);
        QCOMPARE(grid.pegs.at(0).met, 4);
        QCOMPARE(grid.pegs.at(0).missRate(), 0.5);
        QCOMPARE(grid.pegs.at(7).meanSeconds, std::optional<double>(3.0));
        QCOMPARE(grid.pegs.at(42).meanSeconds, std::nullopt);
        QStringList order;
        for (const WeakPeg &peg : weakestPegs(grid, 5))
            order.append(peg.label);
        QCOMPARE(order, (QStringList{"99", "42", "07", "00", "51"}));
        order.clear();
        for (const WeakPeg &peg :
             weakestPegs(weakPegGrid(PegSystem::Cards, {{"52", 1, 1, 0, 0}}), 3))
            order.append(peg.label);
        QCOMPARE(order, (QStringList{"KD", "AS", "2S"}));
    }

    void csv()
    {
        const QString csv = weakPegsCsv(weakPegGrid(PegSystem::Numbers, {{"7", 4, 1, 10.0, 4}}));
        const QStringList lines = csv.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 101);
        QCOMPARE(lines.at(0), QString("peg,word,met,missed,miss rate,mean seconds"));
        const QString word = pegTable("nailNumbers").at(6).word;
        QCOMPARE(lines.at(8), QString("07,%1,4,1,0.25,2.50").arg(word));
        QVERIFY(lines.at(1).startsWith("00,") && lines.at(1).endsWith(",0,0,0.00,"));
    }
};

QTEST_MAIN(TestWeakPegs)
#include "tst_weak_pegs.moc"
