// What the peg pages show and where they lead, for each kind of viewer.
#include "pegs/peg_pages_model.h"

#include <QTest>

using namespace lumivo;
using namespace lumivo::pegs;

namespace {

PegViewer viewer(const QString &language,
                 state::Mode mode = state::Mode::Student,
                 bool school = false,
                 int masteredNumbers = 0)
{
    QJsonObject counts;
    for (int id = 1; id <= 100; ++id)
        counts.insert(QString::number(id), id <= masteredNumbers ? 6 : 0);
    QJsonObject student{{"id", "s1"},
                        {"nailExerciseProgress", QJsonObject{{"nailNumbers", counts}}}};
    return {language, mode, school && mode == state::Mode::Student, student, "s1"};
}

QString echo(const QString &key)
{
    return "<" + key + ">";
}

QStringList pathsOf(const QList<PegTile> &tiles)
{
    QStringList paths;
    for (const PegTile &tile : tiles)
        paths.append(tile.path);
    return paths;
}

} // namespace

class TestPegPagesModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pegList_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("school");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("firstName");
        const QStringList everyEntry{"/exercises/nail/detail/nailNumbers",
                                     "/exercises/nail/nailCards",
                                     "/exercises/nail/detail/nailBinaryNumbers",
                                     "/exercises/nail/nailAbstractImages"};
        QTest::newRow("mn-mn") << "mn-mn" << false << everyEntry << "<pegSystem.nailNumbers>";
        QTest::newRow("kk-mn") << "kk-mn" << false << everyEntry << "<pegSystem.nailNumbers>";
        QTest::newRow("school mn-mn") << "mn-mn" << true << everyEntry << "Адилтгах 100";
        QTest::newRow("en-us: one tile to the parts")
            << "en-us" << false << QStringList{"/exercises/nail/nailNumbers/parts"}
            << "<pegSystem.nailNumbers>";
    }

    void pegList()
    {
        QFETCH(QString, language);
        QFETCH(bool, school);
        QFETCH(QStringList, paths);
        QFETCH(QString, firstName);
        const PegViewer who = viewer(language, state::Mode::Student, school);
        const QList<PegTile> tiles = listTiles(who, echo);
        QCOMPARE(pathsOf(tiles), paths);
        QCOMPARE(tiles.first().name, firstName);
        QCOMPARE(tiles.first().picture,
                 QString(school ? "/images/general/exercises/schoolRandomNumbers.png"
                                : "/images/general/exercises/randomNumbers.png"));
        QCOMPARE(sectionTitle(who, echo), QString(school ? "Адилтгах үг" : "<exercise.nailWords>"));
    }

    void groups()
    {
        const QList<PegTile> binary = groupTiles("nailBinaryNumbers", viewer("kk-mn"), echo);
        QCOMPARE(pathsOf(binary),
                 QStringList({"/exercises/nail/nailBinaryNumbersName",
                              "/exercises/nail/nailBinaryNumbersNoun",
                              "/exercises/nail/nailBinaryNumbersVerb"}));
        QCOMPARE(binary.at(1).name, QString("<pegSystem.nailBinaryNumbersNoun>"));
        QCOMPARE(binary.at(2).picture, QString("/images/general/exercises/binaryNumbers.png"));
        QVERIFY(groupTiles("nailCards", viewer("mn-mn"), echo).isEmpty()); // not a group
        QVERIFY(groupTiles("nailNothing", viewer("mn-mn"), echo).isEmpty());
    }

    void partsOpenByProgress_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mastered");
        QTest::addColumn<QList<bool>>("open");
        const int student = int(state::Mode::Student);
        QTest::newRow("new student")
            << student << 0 << QList<bool>{true, false, false, false, true};
        QTest::newRow("30 mastered")
            << student << 30 << QList<bool>{true, true, false, false, true};
        QTest::newRow("all mastered")
            << student << 100 << QList<bool>{true, true, true, true, true};
        QTest::newRow("teacher") << int(state::Mode::Teacher) << 0
                                 << QList<bool>{true, true, true, true, true};
    }

    void partsOpenByProgress()
    {
        QFETCH(int, mode);
        QFETCH(int, mastered);
        QFETCH(QList<bool>, open);
        const QList<PegTile> tiles = partTiles(viewer("en-us", state::Mode(mode), false, mastered));
        QCOMPARE(tiles.size(), 5);
        QList<bool> active;
        for (const PegTile &tile : tiles)
            active.append(tile.active);
        QCOMPARE(active, open);
        QCOMPARE(tiles.first().name, QString("First 25 Words"));
        QCOMPARE(tiles.last().path, QString("/exercises/nail/nailNumbers/parts/5"));
    }

    void columnCutsByTable_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("rest");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("part 1") << 26 << 7 << 7 << QList<int>{7, 7, 7, 5};
        QTest::newRow("part 5") << 101 << 26 << 26 << QList<int>{26, 26, 26, 23};
        QTest::newRow("school") << 101 << 26 << 25 << QList<int>{26, 25, 25, 25};
        QTest::newRow("cards") << 52 << 13 << 13 << QList<int>{13, 13, 13, 13};
        QTest::newRow("abstract") << 133 << 45 << 45 << QList<int>{45, 45, 43};
        QTest::newRow("nothing") << 0 << 25 << 25 << QList<int>{};
    }

    void columnCutsByTable()
    {
        QFETCH(int, entries);
        QFETCH(int, first);
        QFETCH(int, rest);
        QFETCH(QList<int>, columns);
        QCOMPARE(columnCuts(entries, first, rest), columns);
    }

    // The column grows by what its longest word lacks, measured word by word (a phrase may
    // wrap between its words), beside the picture and the number label; ten pixels a letter.
    void columnsFitTheirLongestWord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("width");
        // cards: 150 - 40 sides - 52 card - 4 - 40 mark leaves 14 px, no label
        QTest::newRow("short words keep the column")
            << kNailCards << QStringList{"А"} << 150 << 150;
        QTest::newRow("a long card word") << kNailCards << QStringList{"Ги", "Гитар"} << 150 << 187;
        QTest::newRow("a phrase by its longest word")
            << kNailCards << QStringList{"Нотны дэвтэр"} << 150 << 197;
        // names: 230 - 40 - 44 picture - 4 - 40 - (20 + 20 for "01") leaves 62 px
        QTest::newRow("beside the number label")
            << kNailNumbersName << QStringList{"Дасгалжуулагч"} << 230 << 299;
        // binary names: no picture, 250 - 40 - 4 - 40 - (20 + 70 for "000-000") leaves 76 px
        QTest::newRow("without a picture")
            << kNailBinaryNumbersName << QStringList{"Тэмээ", "Улаан малгайт"} << 250 << 250;
    }
    void columnsFitTheirLongestWord()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, words);
        QFETCH(int, least);
        QFETCH(int, width);
        TableLayout layout;
        layout.table.tableKey = table;
        for (const QString &word : words) {
            NailWord row;
            row.word = word;
            row.number = table == kNailBinaryNumbersName ? "000-000" : "01";
            layout.table.words.append(row);
        }
        layout.columnWidth = least;
        const Measure tenPerLetter = [](const QString &text) {
            return 10.0 * text.size();
        };
        QCOMPARE(fittedColumnWidth(layout, tenPerLetter), width);
    }

    void backPaths_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("back");
        QTest::newRow("a part") << "nailNumbers"
                                << "3"
                                << "/exercises/nail/nailNumbers/parts";
        QTest::newRow("numbers member") << "nailNumbers"
                                        << ""
                                        << "/exercises/nail/detail/nailNumbers";
        QTest::newRow("binary member") << "nailBinaryNumbersVerb"
                                       << ""
                                       << "/exercises/nail/detail/nailBinaryNumbers";
        QTest::newRow("cards") << "nailCards"
                               << ""
                               << "/exercises/nail";
    }

    void backPaths()
    {
        QFETCH(QString, key);
        QFETCH(QString, part);
        QFETCH(QString, back);
        QCOMPARE(tableBackPath(key, part), back);
    }

    void unknownTablesHaveNoPage()
    {
        QVERIFY(!tableLayout("nailNothing", {}, viewer("mn-mn")));
        QVERIFY(!tableLayout("nailBinaryNumbers", {}, viewer("mn-mn"))); // a group, not a table
        QVERIFY(!tableLayout("nailNumbers", "9", viewer("en-us")));
        QVERIFY(!tableLayout("nailCards", "1", viewer("en-us")));
    }
};

QTEST_MAIN(TestPegPagesModel)
#include "tst_peg_pages_model.moc"
