// Numbered lists (random words, fictional dates): the memorisation keys and next-group with
// its metronome stop, the recall selection keys, and where the rows stand on a page.

#include "run/rules/list_geometry.h"
#include "run/rules/list_moves.h"

#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(GridKey)
Q_DECLARE_METATYPE(RecallKey)

class TestRunLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memorisationKeys_data()
    {
        QTest::addColumn<GridKey>("key");
        QTest::addColumn<int>("groupSize");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("stops");
        // 100 words, a column of 20 sideways.
        QTest::newRow("down: the next group") << GridKey::Down << 5 << 0 << 5 << false;
        QTest::newRow("down from 90: to 95, the last group")
            << GridKey::Down << 5 << 90 << 95 << true;
        QTest::newRow("down from 95: nothing more") << GridKey::Down << 5 << 95 << 95 << true;
        QTest::newRow("down without a group does nothing")
            << GridKey::Down << 0 << 10 << 10 << false;
        QTest::newRow("up by the group") << GridKey::Up << 5 << 10 << 5 << false;
        QTest::newRow("up not below 0") << GridKey::Up << 5 << 3 << 3 << false;
        QTest::newRow("left a column") << GridKey::Left << 5 << 25 << 5 << false;
        QTest::newRow("left not below 0") << GridKey::Left << 5 << 15 << 15 << false;
        QTest::newRow("right a column") << GridKey::Right << 5 << 75 << 95 << false;
        QTest::newRow("right not past the list") << GridKey::Right << 5 << 85 << 85 << false;
        QTest::newRow("space to the first") << GridKey::Space << 5 << 85 << 0 << false;
    }
    void memorisationKeys()
    {
        QFETCH(GridKey, key);
        QFETCH(int, groupSize);
        QFETCH(int, start);
        QFETCH(int, to);
        QFETCH(bool, stops);
        const GroupMove move = listMemoKey(key, groupSize, start, 100, 20);
        QCOMPARE(move.start, to);
        QCOMPARE(move.stopMetronome, stops);
    }

    void recallKeys_data()
    {
        QTest::addColumn<RecallKey>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("spaceToFirst");
        QTest::addColumn<int>("to");
        QTest::newRow("down") << RecallKey::Down << 4 << false << 5;
        QTest::newRow("down at the end") << RecallKey::Down << 39 << false << 39;
        QTest::newRow("up at the start") << RecallKey::Up << 0 << false << 0;
        QTest::newRow("right a column") << RecallKey::Right << 4 << false << 24;
        QTest::newRow("right past the end") << RecallKey::Right << 24 << false << 24;
        QTest::newRow("left a column") << RecallKey::Left << 24 << false << 4;
        QTest::newRow("space types in a word cell") << RecallKey::Space << 24 << false << 24;
        QTest::newRow("space: the first date") << RecallKey::Space << 24 << true << 0;
    }
    void recallKeys()
    {
        QFETCH(RecallKey, key);
        QFETCH(int, selected);
        QFETCH(bool, spaceToFirst);
        QFETCH(int, to);
        QCOMPARE(listRecallKey(key, selected, 40, 20, spaceToFirst), to);
    }

    // Pages of 100 in columns of 20: every row is found at its middle, on its own page, and
    // the last page holds only what is left.
    void geometry()
    {
        const ListGeometry list(230, kWordList);
        QCOMPARE(list.pages(), 3);
        QCOMPARE(list.countOnPage(2), 30);
        QCOMPARE(list.pageOf(199), 1);
        for (int index = 0; index < 230; ++index) {
            const QRect row = list.rowRect(index);
            QCOMPARE(list.rowAt(list.pageOf(index), row.center()), index);
            QVERIFY(list.cellRect(index).intersects(row));
        }
        QCOMPARE(list.rowAt(2, list.rowRect(229).center() + QPoint(0, kWordList.rowHeight)), -1);
        QVERIFY(list.pageExtent(2).width() < list.pageExtent(0).width()); // two columns of five
        QVERIFY(list.trailingRect(0).isEmpty());
        QVERIFY(!ListGeometry(30, kDateList).trailingRect(0).isEmpty());
    }
};

QTEST_MAIN(TestRunLists)
#include "tst_run_lists.moc"
