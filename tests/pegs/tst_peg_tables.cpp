// The peg tables as the program reads them, and what a student's progress says about them.
#include "pegs/peg_progress.h"
#include "pegs/peg_tables.h"
#include "state/reducers.h"

#include <QImage>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace lumivo;
using namespace lumivo::pegs;

class TestPegTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTableReadsWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstId");
        const std::pair<QString, int> tables[] = {
            {kNailNumbers, 100},
            {kNailNumbersName, 100},
            {kNailNumbersVerb, 100},
            {kNailNumbersEn, 101},
            {kNailNumbersSchool, 101},
            {kNailBinaryNumbersName, 64},
            {kNailBinaryNumbersNoun, 64},
            {kNailBinaryNumbersVerb, 64},
            {kNailCards, 52},
            {kNailAbstractImages, 133},
        };
        for (const auto &[key, rows] : tables) {
            const bool fromZero = key == kNailNumbersEn || key == kNailNumbersSchool;
            QTest::newRow(qPrintable(key)) << key << rows << QString(fromZero ? "0" : "1");
        }
    }

    // Through the compiled resources: every row, and every picture it names decodes.
    void everyTableReadsWhole()
    {
        QFETCH(QString, key);
        QFETCH(int, rows);
        QFETCH(QString, firstId);
        const QList<NailWord> &table = pegTable(key);
        QCOMPARE(table.size(), rows);
        QCOMPARE(table.first().id, firstId);
        for (const NailWord &word : table) {
            QStringList pictures = word.images;
            if (!word.nailImage.isEmpty())
                pictures.append(word.nailImage);
            if (!word.image.isEmpty())
                pictures.append(word.image);
            for (const QString &picture : pictures)
                QVERIFY2(!QImage(QStringLiteral(":") + picture).isNull(), qPrintable(picture));
        }
    }

    void unknownTableIsEmpty()
    {
        QVERIFY(pegTable(QStringLiteral("nailNothing")).isEmpty());
        QVERIFY(pegTable(QString()).isEmpty());
    }

    // A new student's progress holds exactly the ids of the eight tables it counts for.
    void freshProgressCoversEveryPeg()
    {
        const QJsonObject progress = state::freshNailProgress();
        QCOMPARE(progress.size(), 8);
        int entries = 0;
        for (auto it = progress.begin(); it != progress.end(); ++it) {
            QSet<QString> ids;
            for (const NailWord &word : pegTable(it.key()))
                ids.insert(word.id);
            const QStringList counted = it.value().toObject().keys();
            QCOMPARE(QSet<QString>(counted.begin(), counted.end()), ids);
            entries += counted.size();
        }
        QCOMPARE(entries, 133 + 64 + 64 + 64 + 52 + 100 + 100 + 100);
    }

    void countsAndMastery()
    {
        const QJsonObject student{
            {"nailExerciseProgress",
             QJsonObject{{"nailNumbers", QJsonObject{{"1", 6}, {"2", 6}, {"5", 3}, {"100", 6}}},
                         {"nailCards", QJsonObject{{"1", 9}}}}}};
        const state::Mode pupil = state::Mode::Student;
        // The English and school pegs count in the Mongolian number pegs' map.
        QCOMPARE(pegCount(student, pupil, kNailNumbersEn, "5"), 3);
        QCOMPARE(pegCount(student, pupil, kNailNumbersSchool, "100"), 6);
        QCOMPARE(pegCount(student, pupil, kNailNumbersEn, "0"), 0); // no entry yet
        QCOMPARE(pegCount(student, pupil, kNailCards, "1"), 6);     // never above mastery
        QCOMPARE(pegCount(student, pupil, kNailNumbersName, "1"), 0);
        QCOMPARE(pegCount(student, state::Mode::Teacher, kNailNumbersName, "1"), 6);

        QCOMPARE(firstUnmastered(student, pupil, kNailNumbers, pegTable(kNailNumbers)),
                 std::optional<int>(2));
        QCOMPARE(firstUnmastered(student, pupil, kNailNumbersEn, pegTable(kNailNumbersEn)),
                 std::optional<int>(0)); // peg 0 has no count
        QCOMPARE(
            firstUnmastered(
                student, state::Mode::Teacher, kNailAbstractImages, pegTable(kNailAbstractImages)),
            std::nullopt);
    }

    void partSlices_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("first 25") << "1" << 0 << 26;
        QTest::newRow("second 25") << "2" << 26 << 25;
        QTest::newRow("third 25") << "3" << 51 << 25;
        QTest::newRow("fourth 25") << "4" << 76 << 25;
        QTest::newRow("all") << "5" << 0 << 101;
        QTest::newRow("another number") << "6" << 0 << 101;
        QTest::newRow("not a number") << "x" << 0 << 101;
    }

    void partSlices()
    {
        QFETCH(QString, part);
        QFETCH(int, first);
        QFETCH(int, count);
        const PartSlice slice = partSlice(part, int(pegTable(kNailNumbersEn).size()));
        QCOMPARE(slice.first, first);
        QCOMPARE(slice.count, count);
    }
};

QTEST_MAIN(TestPegTables)
#include "tst_peg_tables.moc"
