// Pure layout rules of the shared controls.
#include "ui/assets.h"
#include "ui/exercise_tile.h"
#include "ui/geometry.h"
#include "ui/lazy_flow_grid.h"
#include "ui/theme.h"

#include <QTest>

using namespace lumivo::ui;

class TestUiLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void practiceBarColour_data()
    {
        const Palette &p = Theme::instance().palette;
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("nothing yet") << 0.0 << p.errorLight;
        QTest::newRow("just under a quarter hour") << 14.99 << p.errorLight;
        QTest::newRow("a quarter hour") << 15.0 << p.warningLight;
        QTest::newRow("just under half an hour") << 29.99 << p.warningLight;
        QTest::newRow("half an hour") << 30.0 << p.successLight;
        QTest::newRow("two hours") << 120.0 << p.successLight;
    }

    void practiceBarColour()
    {
        QFETCH(double, minutes);
        QFETCH(QColor, colour);
        QCOMPARE(practiceBarColor(minutes), colour);
    }

    void fittedScale_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("smaller than the window: never enlarged")
            << QSizeF(600, 300) << QSizeF(1280, 600) << 1.0;
        QTest::newRow("exactly fitting") << QSizeF(1280, 600) << QSizeF(1280, 600) << 1.0;
        QTest::newRow("too tall") << QSizeF(800, 1200) << QSizeF(1280, 600) << 0.5;
        QTest::newRow("too wide") << QSizeF(2560, 300) << QSizeF(1280, 600) << 0.5;
        QTest::newRow("both: the smaller factor wins")
            << QSizeF(2560, 2400) << QSizeF(1280, 600) << 0.25;
        QTest::newRow("empty content") << QSizeF(0, 0) << QSizeF(1280, 600) << 1.0;
        QTest::newRow("no room at all") << QSizeF(100, 100) << QSizeF(0, 0) << 0.0;
    }

    void fittedScale()
    {
        QFETCH(QSizeF, content);
        QFETCH(QSizeF, available);
        QFETCH(qreal, scale);
        QCOMPARE(lumivo::ui::fittedScale(content, available), scale);
    }

    void pageFrameGeometry()
    {
        // 1280 x 720 with a 88 px header, a 20 px footer and 300 px of content.
        const PageFrameGeometry g = lumivo::ui::pageFrameGeometry({1280, 720}, 88, 300, 20, false);
        QCOMPARE(g.header, QRect(0, 0, 1280, 88));
        QCOMPARE(g.footer, QRect(0, 720 - 40 - 20, 1280, 20));
        // Free band: 108 .. 640; content centred in it.
        QCOMPARE(g.content, QRect(0, 108 + (532 - 300) / 2, 1280, 300));

        const PageFrameGeometry filled
            = lumivo::ui::pageFrameGeometry({1280, 720}, 88, 50, 20, true);
        QCOMPARE(filled.content, QRect(0, 108, 1280, 532));
    }

    void resourcePaths_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("resource");
        QTest::newRow("absolute") << "/images/bg.png"
                                  << ":/images/bg.png";
        QTest::newRow("relative") << "images/general/mn.png"
                                  << ":/images/general/mn.png";
        QTest::newRow("already a resource") << ":/fonts/x.ttf"
                                            << ":/fonts/x.ttf";
        QTest::newRow("qrc url") << "qrc:/sounds/1man.mp3"
                                 << ":/sounds/1man.mp3";
    }

    void resourcePaths()
    {
        QFETCH(QString, asset);
        QFETCH(QString, resource);
        QCOMPARE(resourcePath(asset), resource);
    }

    // Cards of 200 × 165 with gaps of 24 and margins of 24, as the students page lays them.
    void flowGridGeometry_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("last");
        // 5 × 200 + 4 × 24 = 1096 fits in 1144 − 48; the rows are centred in what is left.
        QTest::newRow("full rows")
            << 10 << 1144 << 5 << 24 + 2 * 165 + 24 + 24 << QRect(920, 213, 200, 165);
        QTest::newRow("last row centred")
            << 7 << 1144 << 5 << 24 + 2 * 165 + 24 + 24 << QRect(584, 213, 200, 165);
        QTest::newRow("narrower than one item")
            << 3 << 100 << 1 << 24 + 3 * 165 + 2 * 24 + 24 << QRect(24, 402, 200, 165);
        QTest::newRow("empty") << 0 << 1144 << 5 << 48 << QRect();
    }
    void flowGridGeometry()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, height);
        QFETCH(QRect, last);
        const lumivo::ui::FlowGridGeometry grid{
            count, QSize(200, 165), 24, QMargins(24, 24, 24, 24)};
        QCOMPARE(grid.columns(width), columns);
        QCOMPARE(grid.height(width), height);
        if (count > 0)
            QCOMPARE(grid.itemRect(count - 1, width), last);
    }

    // Only the rows that meet a band are asked for, whole rows at a time.
    void flowGridBand()
    {
        const lumivo::ui::FlowGridGeometry grid{
            5000, QSize(200, 165), 24, QMargins(24, 24, 24, 24)};
        using Range = std::pair<int, int>;
        QCOMPARE(grid.indicesIn(0, 720, 1144), Range(0, 20)); // rows 0–3 (row 3 starts at 591)
        QCOMPARE(grid.indicesIn(189 * 100, 189 * 100 + 1, 1144), Range(495, 500));
        QCOMPARE(grid.indicesIn(grid.height(1144) - 10, grid.height(1144), 1144),
                 Range(4995, 5000));
        QCOMPARE(grid.indicesIn(100, 100, 1144), Range(0, 0));
    }

    void containTop()
    {
        // A wide picture in a square box: full width, at the top.
        QCOMPARE(lumivo::ui::containTop({200, 100}, {0, 0, 100, 100}), QRectF(0, 0, 100, 50));
        // A tall picture: full height, centred across.
        QCOMPARE(lumivo::ui::containTop({100, 200}, {10, 10, 100, 100}), QRectF(35, 10, 50, 100));
        QVERIFY(lumivo::ui::containTop({0, 0}, {0, 0, 100, 100}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUiLayout)
#include "tst_ui_layout.moc"
