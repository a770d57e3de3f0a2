// The frames a run stands in: the count-down clock, the page list, the run frame's side bar
// and footer, and the school frame's arrows, pager and "Болсон".

#include "run/frames/clock_view.h"
#include "run/frames/compact_pager.h"
#include "run/frames/page_list.h"
#include "run/frames/run_frame.h"
#include "run/frames/school_frame.h"
#include "run/views/digit_grid_view.h"

#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/theme.h"
#include "ui/translator.h"

#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace lumivo;
using namespace lumivo::run;

namespace {

QString secondsLeft(qint64 ms)
{
    return QString::number(ms / 1000);
}

// Pages as they come: every page, gaps shown as -1 (the real rule lives with the run's rules).
} // namespace

class TestRunFrames : public QObject
{
    Q_OBJECT

    ui::Translator m_translator{QStringLiteral("en-us")};
    qint64 m_now = 0;

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }

    // The clock counts down to its target and reports 0 once, however often it refreshes.
    void clockReachesZeroOnce()
    {
        ClockView clock([this] { return m_now; }, secondsLeft);
        QSignalSpy zero(&clock, &ClockView::reachedZero);
        m_now = 1000;
        clock.start(4000);
        QCOMPARE(clock.text(), QString("3"));
        m_now = 3500;
        clock.refresh();
        QCOMPARE(clock.text(), QString("0"));
        QCOMPARE(zero.size(), 0);
        m_now = 4000;
        clock.refresh();
        clock.refresh();
        m_now = 9000;
        clock.refresh();
        QCOMPARE(zero.size(), 1);
        QVERIFY(!clock.isRunning());
    }

    // Each text for one step, then one more step before the end (ABC: a letter a step).
    void digitGridRepaintsTheGroupOnly_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("painted");
        QTest::newRow("pairs") << "2" << 0 << 2 << 4;
        QTest::newRow("pattern of six") << "6x6..4" << 0 << 6 << 12;
        QTest::newRow("across a row end") << "6x6..4" << 36 << 40 << 10;
    }
    void digitGridRepaintsTheGroupOnly()
    {
        QFETCH(QString, highlight);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, painted);
        QList<int> digits;
        for (int i = 0; i < 1200; ++i)
            digits.append(i % 10);
        QScrollArea area;
        area.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        auto *grid = new DigitGridView(digits,
                                       {rules::kRandomNumbersGrid,
                                        {},
                                        rules::HighlightCount::fromSetting(highlight),
                                        rules::LineRule::fromSetting(0)});
        area.setWidget(grid);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        grid->setHighlightStart(from);
        QTest::qWait(20);
        grid->setHighlightStart(to);
        QTRY_COMPARE(grid->lastPaintedCells(), painted);
        // The second page holds the remaining 200 digits; a click finds its cell.
        grid->setPage(1);
        QSignalSpy clicked(grid, &ui::PaintedGrid::cellClicked);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->geometry().cellRect(1005).center());
        QCOMPARE(clicked.value(0).value(0).toInt(), 1005);
    }

    // A repaint whose region cuts a row in two: the cells keep their fill in both halves (the
    // second half's background must not cover what the first half painted).
    void digitGridPaintsCellsAcrossRegionRectangles()
    {
        DigitGridView grid(QList<int>(40, 0),
                           {rules::kRandomNumbersGrid, {}, rules::HighlightCount::fixed(6), {}});
        const QRect cell = grid.geometry().cellRect(0);
        const QRect row = grid.geometry().rowRect(0);
        const int cut = cell.center().y();
        QImage image(grid.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        // Bands of different widths, which the region keeps as separate rectangles.
        QRegion region(
            QRect(row.left(), row.top(), cell.right() + 10 - row.left(), cut - row.top()));
        region += QRect(row.left(), cut, row.width(), row.bottom() - cut + 1);
        grid.render(&image, QPoint(), region);
        const QColor fill = ui::Theme::instance().palette.grey200;
        QCOMPARE(image.pixelColor(cell.left() + 3, cell.bottom() - 3), fill);
        QCOMPARE(image.pixelColor(cell.left() + 3, cell.top() + 3), fill);
    }

    void pageList()
    {
        PageList list;
        list.setPages(5, 1);
        QCOMPARE(list.line(), QString("2 / 5"));
        QCOMPARE(list.findChildren<PageButton *>().size(), 5);
        QVERIFY(list.findChild<PageButton *>("page2")->isCurrent());
        QSignalSpy chosen(&list, &PageList::pageChosen);
        QTest::mouseClick(list.findChild<PageButton *>("page4"), Qt::LeftButton);
        QCOMPARE(chosen.value(0).value(0).toInt(), 3);
        // One page: no list, only its line.
        list.setPages(1, 0);
        QCOMPARE(list.line(), QString("1 / 1"));
        QVERIFY(list.findChildren<PageButton *>().isEmpty());
    }

    void runFrameParts()
    {
        RunFrame frame(
            m_translator, [this] { return m_now; }, secondsLeft);
        frame.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        frame.show();
        QVERIFY(!frame.metronomeButton()->isVisible());
        QVERIFY(!frame.clock()->isVisible());
        frame.setMetronome(true, true);
        QVERIFY(frame.metronomeButton()->isVisible());
        QSignalSpy toggled(&frame, &RunFrame::metronomeToggled);
        QTest::mouseClick(frame.metronomeButton(), Qt::LeftButton);
        QCOMPARE(toggled.size(), 1);
        QSignalSpy finish(&frame, &RunFrame::finishRequested);
        QCOMPARE(frame.finishButton()->text(), QString("Finish"));
        QTest::mouseClick(frame.finishButton(), Qt::LeftButton);
        QCOMPARE(finish.size(), 1);
        // Another footer takes the pill's place.
        auto *instant = new ui::PillButton("Instant memory");
        frame.setFooter(instant);
        QVERIFY(!frame.finishButton()->isVisible());
        QVERIFY(instant->isVisible());
        m_now = 0;
        frame.showClock(65000);
        QVERIFY(frame.clock()->isVisible());
        QCOMPARE(frame.clock()->text(), QString("65"));
    }

    void schoolFrameArrowsPagerAndDone()
    {
        SchoolFrame frame(
            m_translator, "randomNumbers", [this] { return m_now; }, secondsLeft);
        frame.resize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight);
        frame.show();
        QVERIFY(!frame.arrow(SchoolFrame::Arrow::Next)->isVisible());
        frame.setArrows(false, true, true);
        QSignalSpy arrows(&frame, &SchoolFrame::arrowClicked);
        QTest::mouseClick(frame.arrow(SchoolFrame::Arrow::BackToStart), Qt::LeftButton);
        QCOMPARE(arrows.size(), 0); // disabled: drawn faint, does nothing
        auto *faint = qobject_cast<QGraphicsOpacityEffect *>(
            frame.arrow(SchoolFrame::Arrow::BackToStart)->graphicsEffect());
        QCOMPARE(faint->opacity(), 0.4);
        QTest::mouseClick(frame.arrow(SchoolFrame::Arrow::Next), Qt::LeftButton);
        QCOMPARE(arrows.size(), 1);
        QCOMPARE(arrows.value(0).value(0).value<SchoolFrame::Arrow>(), SchoolFrame::Arrow::Next);

        frame.setPages(3, 1);
        QSignalSpy page(&frame, &SchoolFrame::pageChosen);
        auto *third = frame.findChild<QAbstractButton *>("pager3");
        QVERIFY(third);
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(page.value(0).value(0).toInt(), 2);

        QSignalSpy done(&frame, &SchoolFrame::doneRequested);
        QCOMPARE(frame.doneButton()->text(), QString("Болсон"));
        QTest::mouseClick(frame.doneButton(), Qt::LeftButton);
        QCOMPARE(done.size(), 1);
    }
};

QTEST_MAIN(TestRunFrames)
#include "tst_run_frames.moc"
