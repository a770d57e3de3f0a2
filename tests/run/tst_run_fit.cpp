// Pages of a run fitted to the room their frame gives: the default window shows a whole page
// where legible sizes allow it, a larger window grows it, and nothing shrinks below legible.

#include "run/rules/face_grid_geometry.h"
#include "run/rules/fit_geometry.h"
#include "run/rules/grid_geometry.h"
#include "run/rules/list_geometry.h"
#include "run/rules/picture_geometry.h"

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
// Under a board whose labels wrap to two lines (Mongolian, Kazakh).
const QSize kDefaultUnderTallBoard(1200, 477);

// A page of pictures or faces fitted to a room: the size of its pictures and its extent, or
// an empty extent when the proportions or the names were not kept.
QSize fittedPictures(const QString &grid, int items, int names, QSize room, int *picture)
{
    if (grid == QLatin1String("pictures")) {
        PictureLayout base;
        base.cellHeight = names > 0 ? 28 : 0;
        const PictureLayout fitted = fitPictures(base, items, room);
        *picture = fitted.picture;
        // The room around a picture stays a quarter of it; a cell holds its digit.
        if (qAbs(fitted.gap - fitted.picture * 24 / 100) > 1
            || (names > 0 && fitted.cellHeight < kSmallestPictureCellHeight))
            return {};
        return PictureGeometry(items, fitted).pageExtent(0);
    }
    const FaceGridMetrics fitted = fitFaces({}, items, names, room);
    *picture = fitted.picture;
    const FaceGridGeometry geometry(items, names, fitted);
    // The names keep their size inside their face's column.
    const QRect last = geometry.nameRect(names - 1);
    if (last.size() != geometry.nameRect(0).size() || last.height() != FaceGridMetrics{}.nameHeight
        || last.right() >= fitted.slotWidth)
        return {};
    return geometry.pageExtent(0);
}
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

    // Pages of images (5 rows of 5) and of names and faces (3 rows of 3): the whole page at
    // the largest size that fits, scaled as a whole, never below legible, grown in a large
    // window only as far as the pictures bear.
    void picturesAndFaces_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("names"); // cells under each picture or face (0: memorising)
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("fits");
        QTest::newRow("images, memorising") << "pictures" << 25 << 0 << kDefaultRoom << 94 << true;
        QTest::newRow("images, recalling") << "pictures" << 25 << 1 << kDefaultRoom << 72 << true;
        QTest::newRow("images, result")
            << "pictures" << 25 << 1 << kDefaultUnderBoard << 54 << true;
        QTest::newRow("images, result under a tall board")
            << "pictures" << 25 << 1 << kDefaultUnderTallBoard << 51 << true;
        QTest::newRow("images, memorising, large")
            << "pictures" << 25 << 0 << kLargeRoom << 150 << true;
        QTest::newRow("images, recalling, large")
            << "pictures" << 25 << 1 << kLargeRoom << 119 << true;
        QTest::newRow("two rows of images grow by half at most")
            << "pictures" << 10 << 1 << kDefaultRoom << 150 << true;
        QTest::newRow("images in too small a room: the smallest, scrolled")
            << "pictures" << 25 << 1 << QSize(600, 300) << kSmallestPicture << false;
        QTest::newRow("faces, memorising") << "faces" << 9 << 1 << kDefaultRoom << 138 << true;
        QTest::newRow("faces, full names") << "faces" << 9 << 2 << kDefaultRoom << 138 << true;
        QTest::newRow("faces, result") << "faces" << 9 << 2 << kDefaultUnderBoard << 106 << true;
        QTest::newRow("faces, result under a tall board")
            << "faces" << 9 << 2 << kDefaultUnderTallBoard << 98 << true;
        QTest::newRow("faces, large") << "faces" << 9 << 2 << kLargeRoom << 244 << true;
        QTest::newRow("a last page of one face grows only so far")
            << "faces" << 1 << 1 << kDefaultRoom << 260 << true;
        QTest::newRow("faces in too small a room: the smallest, scrolled")
            << "faces" << 9 << 2 << QSize(800, 400) << kSmallestFace << false;
    }
    void picturesAndFaces()
    {
        QFETCH(QString, grid);
        QFETCH(int, items);
        QFETCH(int, names);
        QFETCH(QSize, room);
        QFETCH(bool, fits);
        int picture = 0;
        const QSize extent = fittedPictures(grid, items, names, room, &picture);
        QVERIFY2(!extent.isEmpty(), "proportions or names not kept");
        QTEST(picture, "picture");
        QCOMPARE(extent.height() <= room.height() && extent.width() <= room.width(), fits);
        const int largest = grid == QLatin1String("pictures") ? qRound(100 * kLargestGrowth)
                                                              : qRound(200 * kLargestFaceGrowth);
        if (!fits || picture == largest)
            return;
        // The largest that fits: what a little more room allows does not fit this one.
        int larger = 0;
        const QSize grown = fittedPictures(grid, items, names, room + QSize(0, 16), &larger);
        QVERIFY(larger > picture);
        QVERIFY(grown.height() > room.height());
    }
};

QTEST_APPLESS_MAIN(TestRunFit)
#include "tst_run_fit.moc"
