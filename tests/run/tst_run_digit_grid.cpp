// Digit grids: highlight groups and their steps (fixed sizes and "6x6..4"), next-group and
// the metronome stop, separation lines, the school views' arrows and groups, pages and the
// compact pager, and the geometry a painted grid uses.

#include "run/rules/grid_geometry.h"
#include "run/rules/highlight.h"
#include "run/rules/paging.h"

#include <QJsonValue>
#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(HighlightCount)
Q_DECLARE_METATYPE(GridKey)

namespace {

// "1 … 4 5 6 … 10" from 0-based slots.
QString pagerText(const QList<PagerSlot> &slots)
{
    QStringList parts;
    for (const PagerSlot &slot : slots)
        parts.append(slot.isGap() ? QStringLiteral("…") : QString::number(slot.page + 1));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestRunDigitGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheHighlightSetting_data()
    {
        QTest::addColumn<QJsonValue>("setting");
        QTest::addColumn<HighlightCount>("highlight");
        QTest::newRow("0") << QJsonValue(0) << HighlightCount::none();
        QTest::newRow("missing") << QJsonValue() << HighlightCount::none();
        QTest::newRow("4") << QJsonValue(4) << HighlightCount::fixed(4);
        QTest::newRow("text 4") << QJsonValue("4") << HighlightCount::fixed(4);
        QTest::newRow("pattern") << QJsonValue("6x6..4") << HighlightCount::sixSixFour();
        QTest::newRow("card pattern")
            << QJsonValue("3,3..2,2") << HighlightCount::threeThreeTwoTwo();
        QTest::newRow("fraction") << QJsonValue(2.5) << HighlightCount::none();
        QTest::newRow("negative") << QJsonValue(-3) << HighlightCount::none();
        QTest::newRow("nonsense") << QJsonValue("lots") << HighlightCount::none();
    }
    void readsTheHighlightSetting()
    {
        QFETCH(QJsonValue, setting);
        QTEST(HighlightCount::fromSetting(setting), "highlight");
    }

    void keys_data()
    {
        QTest::addColumn<HighlightCount>("highlight");
        QTest::addColumn<int>("start");
        QTest::addColumn<GridKey>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<bool>("stop");
        const auto p = HighlightCount::sixSixFour();
        QTest::newRow("pattern: right from 30 to 36")
            << p << 30 << GridKey::Right << 200 << 36 << false;
        QTest::newRow("pattern: right from 36 to 40")
            << p << 36 << GridKey::Right << 200 << 40 << false;
        QTest::newRow("pattern: left from 40 to 36")
            << p << 40 << GridKey::Left << 200 << 36 << false;
        QTest::newRow("pattern: left from 36 to 30")
            << p << 36 << GridKey::Left << 200 << 30 << false;
        QTest::newRow("pattern: left from 0 stays") << p << 0 << GridKey::Left << 200 << 0 << false;
        QTest::newRow("pattern: right to the last group stops")
            << p << 30 << GridKey::Right << 40 << 36 << true;
        QTest::newRow("pattern: right on the last group stays")
            << p << 36 << GridKey::Right << 40 << 36 << true;
        const auto three = HighlightCount::fixed(3);
        QTest::newRow("down a row") << three << 3 << GridKey::Down << 90 << 33 << false;
        QTest::newRow("down past the end stays")
            << three << 63 << GridKey::Down << 90 << 63 << false;
        QTest::newRow("up from the first row stays")
            << three << 27 << GridKey::Up << 90 << 27 << false;
        QTest::newRow("space to the start") << three << 27 << GridKey::Space << 90 << 0 << false;
        QTest::newRow("right steps a group") << three << 3 << GridKey::Right << 90 << 6 << false;
        QTest::newRow("right onto the last group stops")
            << three << 84 << GridKey::Right << 90 << 87 << true;
        QTest::newRow("short last group")
            << HighlightCount::fixed(4) << 4 << GridKey::Right << 10 << 8 << true;
    }
    void keys()
    {
        QFETCH(HighlightCount, highlight);
        QFETCH(int, start);
        QFETCH(GridKey, key);
        QFETCH(int, count);
        const GroupMove move = moveByKey(key, highlight, start, count, 30);
        QTEST(move.start, "newStart");
        QTEST(move.stopMetronome, "stop");
    }

    void patternGroupSizes()
    {
        const auto p = HighlightCount::sixSixFour();
        QCOMPARE(groupSize(p, 30), 6);
        QCOMPARE(groupSize(p, 36), 4);
        QCOMPARE(groupSize(p, 76), 4);
        QVERIFY(inGroup(p, 36, 39));
        QVERIFY(!inGroup(p, 36, 40));
        QVERIFY(!inGroup(HighlightCount::none(), 0, 0));
    }

    void changedCellsAreOnlyThoseEnteringAndLeaving()
    {
        const auto three = HighlightCount::fixed(3);
        QCOMPARE(changedCells(three, 0, 3, 100), QList<int>({0, 1, 2, 3, 4, 5}));
        QCOMPARE(changedCells(three, 0, 2, 100), QList<int>({0, 1, 3, 4}));
        QCOMPARE(changedCells(three, 96, 99, 100), QList<int>({96, 97, 98, 99}));
        QVERIFY(changedCells(three, 6, 6, 100).isEmpty());
    }

    void separationLines_data()
    {
        QTest::addColumn<QJsonValue>("line");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<QList<int>>("after"); // cells of the first two rows with a line
        QTest::newRow("0") << QJsonValue(0) << 12 << QList<int>{};
        QTest::newRow("3, not at the row end")
            << QJsonValue(3) << 12 << QList<int>{2, 5, 8, 14, 17, 20};
        QTest::newRow("6: once a row, after the sixth") << QJsonValue(6) << 30 << QList<int>{5, 35};
        QTest::newRow("pattern") << QJsonValue("6x6..4") << 40
                                 << QList<int>{5, 11, 17, 23, 29, 35, 45, 51, 57, 63, 69, 75};
        QTest::newRow("other number counts across rows")
            << QJsonValue(5) << 12 << QList<int>{4, 9, 14, 19};
        QTest::newRow("3 in rows of 40 restarts each row")
            << QJsonValue(3) << 40
            << QList<int>{2,  5,  8,  11, 14, 17, 20, 23, 26, 29, 32, 35, 38,
                          42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72, 75, 78};
    }
    void separationLines()
    {
        QFETCH(QJsonValue, line);
        QFETCH(int, rowLength);
        const LineRule rule = LineRule::fromSetting(line);
        QList<int> after;
        for (int i = 0; i < 2 * rowLength; ++i) {
            if (rule.lineAfter(i, rowLength))
                after.append(i);
        }
        QTEST(after, "after");
    }

    void schoolArrows_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("toStart");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first") << 0 << false << false << true;
        QTest::newRow("middle") << 3 << true << true << true;
        QTest::newRow("last group") << 9 << true << true << false;
    }
    void schoolArrows()
    {
        QFETCH(int, start);
        const ArrowButtons arrows = lumivo::run::rules::schoolArrows(start, 3, 12);
        QTEST(arrows.toStart, "toStart");
        QTEST(arrows.previous, "previous");
        QTEST(arrows.next, "next");
    }

    void schoolNumberGroups()
    {
        const SchoolGroups groups = schoolGroups(HighlightCount::fixed(4), 10);
        QCOMPARE(groups.groupCount(), 3);
        QCOMPARE(groups.digitsIn(2), 2);
        QCOMPARE(groups.groupsPerLine(), 2);
        QCOMPARE(groups.next(2), 2);
        QCOMPARE(groups.previous(0), 0);
        QCOMPARE(groups.arrows(2), (ArrowButtons{true, true, false}));
        QCOMPARE(schoolGroups(HighlightCount::fixed(2), 10).groupsPerLine(), 4);
        QCOMPARE(schoolGroups(HighlightCount::none(), 3).groupCount(), 3);
    }

    void pages_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pages");
        QTest::newRow("exact") << 2000 << 1000 << 2;
        QTest::newRow("rounded up") << 631 << 630 << 2;
        QTest::newRow("empty still shows a page") << 0 << 60 << 1;
        QTest::newRow("no page size") << 50 << 0 << 1;
    }
    void pages()
    {
        QFETCH(int, items);
        QFETCH(int, pageSize);
        QTEST(pageCount(items, pageSize), "pages");
    }

    void choosingAPageMovesTheHighlight_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("start");
        QTest::newRow("page 3 starts at its first item") << 0 << 2 << 2 << 2000;
        QTest::newRow("the same page keeps the start") << 1 << 1 << 1 << 1234;
        QTest::newRow("beyond the last page") << 0 << 9 << 3 << 3000;
    }
    void choosingAPageMovesTheHighlight()
    {
        QFETCH(int, current);
        QFETCH(int, chosen);
        const PageChoice choice = choosePage(current, chosen, 1234, 1000, 4);
        QTEST(choice.page, "page");
        QTEST(choice.highlightStart, "start");
        QCOMPARE(pageOf(choice.highlightStart, 1000), choice.page);
    }

    void compactPager_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("shown");
        QTest::newRow("seven pages all show") << 3 << 7 << "1 2 3 4 5 6 7";
        QTest::newRow("on the first") << 0 << 10 << "1 2 … 10";
        QTest::newRow("on the second") << 1 << 10 << "1 2 3 … 10";
        QTest::newRow("on the third") << 2 << 10 << "1 2 3 4 … 10";
        QTest::newRow("in the middle") << 4 << 10 << "1 … 4 5 6 … 10";
        QTest::newRow("next to last") << 8 << 10 << "1 … 8 9 10";
        QTest::newRow("on the last") << 9 << 10 << "1 … 9 10";
        QTest::newRow("one page") << 0 << 1 << "1";
    }
    void compactPager()
    {
        QFETCH(int, current);
        QFETCH(int, pages);
        QTEST(pagerText(lumivo::run::rules::compactPager(current, pages)), "shown");
    }

    void geometryPagesAndHits()
    {
        GridMetrics m;
        m.cell = 20;
        m.gap = 2;
        m.padding = 5;
        m.rowGap = 10;
        const DigitGridGeometry grid(70, kSchoolBinaryGrid, m); // rows of 12, pages of 60
        QCOMPARE(grid.pages(), 2);
        QCOMPARE(grid.countOnPage(1), 10);
        QCOMPARE(grid.rowsOnPage(0), 5);
        QCOMPARE(grid.rowsOnPage(1), 1);
        QCOMPARE(grid.cellRect(13), QRect(5 + 22, 40 + 5, 20, 20));
        QCOMPARE(grid.cellRect(61), QRect(5 + 22, 5, 20, 20)); // on its own page
        QVERIFY(grid.cellRect(70).isNull());
        QCOMPARE(grid.cellAt(0, QPoint(30, 50)), 13);
        QCOMPARE(grid.cellAt(1, QPoint(30, 10)), 61);
        QCOMPARE(grid.cellAt(0, QPoint(26, 50)), -1);          // the gap between cells
        QCOMPARE(grid.cellAt(1, QPoint(5 + 22 * 11, 10)), -1); // past the last cell
        QCOMPARE(grid.cellAt(0, QPoint(5, 30)), -1);           // between two rows
        QCOMPARE(grid.cellAt(2, QPoint(10, 10)), -1);
        QCOMPARE(grid.rowNumber(1, 0), 6);
        QCOMPARE(DigitGridGeometry::rowNumberText(6), QStringLiteral("06"));
        QCOMPARE(DigitGridGeometry::rowNumberText(12), QStringLiteral("12"));
        QVERIFY(grid.captionRect(0).left() > grid.cellRect(11).right());
        QCOMPARE(grid.pageExtent(1).height(), 30);
    }

    void everyCellIsFoundAtItsCentre()
    {
        const DigitGridGeometry grid(1003, kRandomNumbersGrid);
        for (int page = 0; page < grid.pages(); ++page) {
            for (int i = grid.firstOnPage(page);
                 i < grid.firstOnPage(page) + grid.countOnPage(page);
                 ++i)
                QCOMPARE(grid.cellAt(page, grid.cellRect(i).center()), i);
        }
    }

    void aPageCutInsideARowKeepsWholeRows()
    {
        const DigitGridGeometry grid(100, DigitGridShape{30, 45});
        QCOMPARE(grid.pageSize(), 30);
        const DigitGridGeometry spoken(75, kSpokenGrid);
        QCOMPARE(spoken.pages(), 1);
        QCOMPARE(spoken.rowsOnPage(0), 3);
    }
};

QTEST_GUILESS_MAIN(TestRunDigitGrid)
#include "tst_run_digit_grid.moc"
