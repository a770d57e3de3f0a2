// Pages of a run fitted to the room their frame gives: the default window shows a whole page
// where legible sizes allow it, a larger window grows it, and nothing shrinks below legible.

#include "run/rules/fit_geometry.h"
#include "run/rules/grid_geometry.h"
#include "run/rules/list_geometry.h"

#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(ListLayout)
Q_DECLARE_METATYPE(DigitGridShape)

namespace {
// The room of the run frame's content in the default window (1280 × 720) and in 1920 × 1080,
// and under a result board.
const QSize kDefaultRoom(1200, 612);
const QSize kLargeRoom(1840, 972);
const QSize kDefaultUnderBoard(1200, 500);
} // namespace

class TestRunFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lists_data()
    {
        QTest::addColumn<ListLayout>("base");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("words, a column of 20 in the default window")
            << kWordList << 100 << kDefaultRoom << 30 << true;
        QTest::newRow("words result under the board")
            << kWordList << 100 << kDefaultUnderBoard << 24 << true;
        QTest::newRow("words grow in a large window")
            << kWordList << 100 << kLargeRoom << 47 << true;
        QTest::newRow("a short list grows by half at most")
            << kWordList << 5 << kDefaultRoom << 48 << true;
        QTest::newRow("dates, 30 rows in the default window")
            << kDateList << 30 << kDefaultRoom << 20 << true;
        QTest::newRow("dates in a large window") << kDateList << 30 << kLargeRoom << 32 << true;
        QTest::newRow("dates under the board: legible, scrolled")
            << kDateList << 30 << kDefaultUnderBoard << kSmallestListRow << false;
    }
    void lists()
    {
        QFETCH(ListLayout, base);
        QFETCH(int, count);
        QFETCH(QSize, room);
        QFETCH(int, rowHeight);
        QFETCH(bool, fits);
        const ListGeometry plain(count, base);
        const int rows = std::min(plain.countOnPage(0), base.perColumn);
        const int columns = (plain.countOnPage(0) + base.perColumn - 1) / base.perColumn;
        const ListLayout fitted = fitList(base, rows, columns, room);
        QCOMPARE(fitted.rowHeight, rowHeight);
        const QSize extent = ListGeometry(count, fitted).pageExtent(0);
        QCOMPARE(extent.height() <= room.height() && extent.width() <= room.width(), fits);
        // Never narrower than the default; wider only with taller rows.
        QVERIFY(fitted.cellWidth >= base.cellWidth);
        QCOMPARE(fitted.cellWidth > base.cellWidth, fitted.rowHeight > base.rowHeight);
    }

    void grids_data()
    {
        QTest::addColumn<DigitGridShape>("shape");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("fits");
        QTest::newRow("binary, 21 rows in the default window: less room between rows")
            << kBinaryGrid << 1800 << kDefaultRoom << 22 << true;
        QTest::newRow("random numbers, 25 rows: the smallest legible cells")
            << kRandomNumbersGrid << 1000 << kDefaultRoom << kSmallestDigitCell << true;
        QTest::newRow("random numbers in a large window")
            << kRandomNumbersGrid << 1000 << kLargeRoom << 22 << true;
        QTest::newRow("a few rows grow by half at most")
            << kRandomNumbersGrid << 80 << kLargeRoom << 33 << true;
        QTest::newRow("random numbers under the board: legible, scrolled")
            << kRandomNumbersGrid << 1000 << kDefaultUnderBoard << kSmallestDigitCell << false;
        QTest::newRow("a narrow room: cells across shrink, not below legible")
            << kRandomNumbersGrid << 40 << QSize(700, 612) << kSmallestDigitCell << false;
    }
    void grids()
    {
        QFETCH(DigitGridShape, shape);
        QFETCH(int, count);
        QFETCH(QSize, room);
        QFETCH(int, cell);
        QFETCH(bool, fits);
        const DigitGridGeometry plain(count, shape);
        const GridMetrics fitted = fitGrid({}, shape.rowLength, plain.rowsOnPage(0), room);
        QCOMPARE(fitted.cell, cell);
        const QSize extent = DigitGridGeometry(count, shape, fitted).pageExtent(0);
        QCOMPARE(extent.height() <= room.height() && extent.width() <= room.width(), fits);
        QVERIFY(fitted.padding >= 2 && fitted.rowGap >= 2);
    }
};

QTEST_APPLESS_MAIN(TestRunFit)
#include "tst_run_fit.moc"
