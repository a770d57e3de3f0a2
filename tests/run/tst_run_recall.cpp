// Digit recall cells: keys and typing move the selection and write the answers; the
// highlight follows the selection; a page change moves a selection left behind. Name cells
// of names and faces: Tab, the pages, and where the cells lie under the faces.

#include "run/rules/face_grid_geometry.h"
#include "run/rules/name_cells.h"
#include "run/rules/recall_selection.h"
#include "run/rules/text_answers.h"

#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(HighlightCount)

namespace {

// "3 1 _ 4" → answers; "_" is an empty cell.
DigitAnswers answersOf(const QString &text)
{
    DigitAnswers answers;
    for (const QString &cell : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        answers.append(cell == QLatin1String("_") ? std::nullopt
                                                  : std::optional<int>(cell.toInt()));
    return answers;
}

// Keys by letter (B backspace, D down, U up, L left, R right, S space); anything else is
// typed.
void play(DigitCells &cells, const QString &input)
{
    static const QHash<QChar, RecallKey> keys{{u'B', RecallKey::Backspace},
                                              {u'D', RecallKey::Down},
                                              {u'U', RecallKey::Up},
                                              {u'L', RecallKey::Left},
                                              {u'R', RecallKey::Right},
                                              {u'S', RecallKey::Space}};
    for (QChar c : input) {
        if (keys.contains(c))
            cells.press(keys.value(c));
        else
            cells.type(c);
    }
}

} // namespace

class TestRunRecall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A grid of 8 cells in rows of 4, with "123" typed into cells 0-2, then the selection at
    // `from`.
    void keys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("selected");
        QTest::newRow("a digit fills and moves on") << 3 << "7"
                                                    << "1 2 3 7 _ _ _ _" << 4;
        QTest::newRow("the last cell keeps the focus") << 7 << "5"
                                                       << "1 2 3 _ _ _ _ 5" << 7;
        QTest::newRow("a letter is refused") << 4 << "x"
                                             << "1 2 3 _ _ _ _ _" << 4;
        QTest::newRow("a digit of another script is refused")
            << 4 << QString(QChar(0x0663)) << "1 2 3 _ _ _ _ _" << 4;
        QTest::newRow("backspace clears a filled cell") << 2 << "B"
                                                        << "1 2 _ _ _ _ _ _" << 2;
        QTest::newRow("backspace on an empty cell clears the one before") << 3 << "B"
                                                                          << "1 2 _ _ _ _ _ _" << 2;
        QTest::newRow("backspace twice") << 3 << "BB"
                                         << "1 _ _ _ _ _ _ _" << 1;
        QTest::newRow("backspace at the first cell") << 0 << "BB"
                                                     << "_ 2 3 _ _ _ _ _" << 0;
        QTest::newRow("down a row") << 1 << "D"
                                    << "1 2 3 _ _ _ _ _" << 5;
        QTest::newRow("down past the end stays") << 5 << "D"
                                                 << "1 2 3 _ _ _ _ _" << 5;
        QTest::newRow("up a row") << 6 << "U"
                                  << "1 2 3 _ _ _ _ _" << 2;
        QTest::newRow("up from the first row stays") << 2 << "U"
                                                     << "1 2 3 _ _ _ _ _" << 2;
        QTest::newRow("right past the end stays") << 7 << "R"
                                                  << "1 2 3 _ _ _ _ _" << 7;
        QTest::newRow("left at the first stays") << 0 << "L"
                                                 << "1 2 3 _ _ _ _ _" << 0;
        QTest::newRow("space to the first") << 6 << "S"
                                            << "1 2 3 _ _ _ _ _" << 0;
    }
    void keys()
    {
        QFETCH(int, from);
        QFETCH(QString, input);
        QFETCH(QString, answers);
        DigitCells cells(8, 4, 9);
        play(cells, "123");
        cells.select(from);
        play(cells, input);
        QCOMPARE(cells.answers(), answersOf(answers));
        QTEST(cells.selected(), "selected");
    }

    void binaryCellsTakeOnlyZeroAndOne()
    {
        DigitCells cells(4, 12, 1);
        play(cells, "2a01 9");
        QCOMPARE(cells.answers(), answersOf("0 1 _ _"));
        QCOMPARE(cells.selected(), 2);
        QVERIFY(!cells.select(4));
        QVERIFY(!cells.select(-1));
    }

    // Picture cells take the places 1 to the row length, each once a row: typing a place that
    // another cell of the row holds clears that cell and selects it.
    void pictureCellsTakePlacesOnceARow()
    {
        DigitCells cells = DigitCells::places(10, 5);
        for (QChar c : QString("0"))
            QVERIFY(!cells.type(c));
        QVERIFY(!cells.type(u'6'));
        QVERIFY(cells.type(u'3'));
        QVERIFY(cells.type(u'1'));
        QCOMPARE(cells.selected(), 2);
        QVERIFY(cells.type(u'3')); // 3 stands in cell 0
        QCOMPARE(cells.answers().mid(0, 3), (DigitAnswers{std::nullopt, 1, 3}));
        QCOMPARE(cells.selected(), 0);
        cells.select(5);
        QVERIFY(cells.type(u'3')); // another row: no clash
        QCOMPARE(cells.answers().at(5), std::optional<int>(3));
        QCOMPARE(cells.answers().at(2), std::optional<int>(3));
        QCOMPARE(cells.selected(), 6);
    }

    void highlightFollowsTheSelection_data()
    {
        QTest::addColumn<HighlightCount>("highlight");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<std::optional<int>>("start");
        const auto p = HighlightCount::sixSixFour();
        QTest::newRow("pattern, first group") << p << 5 << 0 << std::optional<int>(0);
        QTest::newRow("pattern, short group") << p << 38 << 0 << std::optional<int>(36);
        QTest::newRow("pattern, second row") << p << 47 << 0 << std::optional<int>(46);
        QTest::newRow("groups of 3") << HighlightCount::fixed(3) << 7 << 0 << std::optional<int>(6);
        QTest::newRow("a group cut by the page starts on the page")
            << HighlightCount::fixed(3) << 61 << 60 << std::optional<int>(60);
        QTest::newRow("a group within the page")
            << HighlightCount::fixed(3) << 64 << 60 << std::optional<int>(63);
        QTest::newRow("no group: the cell")
            << HighlightCount::none() << 13 << 0 << std::optional<int>(13);
        QTest::newRow("no cell selected")
            << HighlightCount::fixed(3) << -1 << 0 << std::optional<int>();
        QTest::newRow("card pattern does not follow")
            << HighlightCount::threeThreeTwoTwo() << 13 << 0 << std::optional<int>();
    }
    void highlightFollowsTheSelection()
    {
        QFETCH(HighlightCount, highlight);
        QFETCH(int, cell);
        QFETCH(int, pageSize);
        QTEST(highlightForSelection(highlight, cell, pageSize), "start");
    }

    void aPageChangeMovesASelectionLeftBehind_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("after");
        QTest::newRow("left behind") << 5 << 2 << 160;
        QTest::newRow("already on the page") << 170 << 2 << 170;
        QTest::newRow("back to the first page") << 170 << 0 << 0;
    }
    void aPageChangeMovesASelectionLeftBehind()
    {
        QFETCH(int, selected);
        QFETCH(int, page);
        QTEST(selectionAfterPageChange(selected, page, 80), "after");
    }

    // Ten faces in full-name mode: Tab runs through every cell and from the last back to the
    // first, the page follows, choosing a page selects its first cell, answers are cut.
    void nameCells()
    {
        NameCells cells(20, 2 * kFacesPerPage);
        QCOMPARE(cells.selected(), 0);
        for (int i = 0; i < 18; ++i)
            cells.selectNext();
        QCOMPARE(cells.selected(), 18);
        QCOMPARE(cells.selectedPage(), 1);
        cells.selectNext();
        cells.selectNext();
        QCOMPARE(cells.selected(), 0);
        cells.selectPage(7); // past the last page: its first cell
        QCOMPARE(cells.selected(), 18);
        QVERIFY(!cells.select(20));
        QVERIFY(!cells.select(18));
        QVERIFY(cells.select(3));
        cells.setAnswer(QString(kMaxAnswerLength + 50, u'a'));
        QCOMPARE(cells.answers().at(3).size(), qsizetype(kMaxAnswerLength));
        QCOMPARE(cells.answers().size(), qsizetype(20));
        QCOMPARE(NameCells(0, 9).selected(), -1);
    }

    // Faces in rows of 3 and pages of 9, the names under the picture, the two name cells of a
    // face side by side (touching when joined), a point to its name cell.
    void faceGrid()
    {
        const FaceGridGeometry grid(10, 2);
        QCOMPARE(grid.pages(), 2);
        QCOMPARE(grid.countOnPage(1), 1);
        QCOMPARE(grid.pictureRect(0).size(), QSize(200, 200));
        QCOMPARE(grid.slotRect(1).top(), grid.slotRect(0).top());
        QVERIFY(grid.slotRect(1).left() > grid.slotRect(0).right());
        QCOMPARE(grid.slotRect(3).left(), grid.slotRect(0).left());
        QVERIFY(grid.slotRect(3).top() > grid.slotRect(0).bottom());
        QCOMPARE(grid.slotRect(9), grid.slotRect(0)); // first on the second page
        QVERIFY(grid.pageExtent(1).height() < grid.pageExtent(0).height());
        QVERIFY(grid.nameRect(0).top() > grid.pictureRect(0).bottom());
        QVERIFY(grid.nameRect(1).left() > grid.nameRect(0).right());
        QVERIFY(grid.nameRect(0).width() >= 120 && grid.nameRect(0).height() >= 30);
        QCOMPARE(grid.nameAt(0, grid.nameRect(1).center()), 1);
        QCOMPARE(grid.nameAt(0, grid.nameRect(17).center()), 17);
        QCOMPARE(grid.nameAt(1, grid.nameRect(18).center()), 18);
        QCOMPARE(grid.nameAt(0, grid.pictureRect(4).center()), -1);
        QCOMPARE(grid.pageOfCell(18), 1);

        FaceGridMetrics joined;
        joined.pairGap = 0;
        const FaceGridGeometry tiles(3, 2, joined);
        QCOMPARE(tiles.nameRect(1).left(), tiles.nameRect(0).right() + 1);
        const FaceGridGeometry single(3, 1);
        QCOMPARE(single.nameRect(2).center().x(), single.pictureRect(2).center().x());
    }
};

QTEST_GUILESS_MAIN(TestRunRecall)
#include "tst_run_recall.moc"
