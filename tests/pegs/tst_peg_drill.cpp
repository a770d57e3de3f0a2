// The drill's rules without widgets: which five pegs, the queue of fifteen, answering, and a
// wrong answer's way to the back of the queue.
#include "pegs/drill_session.h"

#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace lumivo;
using namespace lumivo::pegs;

namespace {

// A made-up number table: ids "1".."n", numbers "1".."n", words "w1".."wn", pictures.
QList<NailWord> numberTable(int n)
{
    QList<NailWord> words;
    for (int i = 1; i <= n; ++i) {
        const QString id = QString::number(i);
        words.append({id, "w" + id, id, "/images/nailNumber/" + id + ".png", {}, {}, {}});
    }
    return words;
}

QList<NailWord> abstractTable()
{
    QList<NailWord> words;
    for (int i = 1; i <= 6; ++i) {
        const QString id = QString::number(i);
        QStringList images;
        for (int n = 1; n <= (i == 3 ? 1 : 6); ++n)
            images.append(QString("/images/nailAbstract/image/%1%2.png").arg(id).arg(n));
        words.append(
            {id, "a" + id, {}, "/images/nailAbstract/nail/" + id + ".png", {}, images, {}});
    }
    return words;
}

// A student who has mastered the first `mastered` pegs of nailNumbers.
QJsonObject studentWithMastered(int mastered)
{
    QJsonObject counts;
    for (int i = 1; i <= mastered; ++i)
        counts.insert(QString::number(i), 6);
    return {{"nailExerciseProgress", QJsonObject{{"nailNumbers", counts}}}};
}

QStringList idsOf(const QList<NailWord> &words)
{
    QStringList ids;
    for (const NailWord &word : words)
        ids.append(word.id);
    return ids;
}

} // namespace

class TestPegDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingPegs_data()
    {
        QTest::addColumn<int>("mastered");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("ids"); // empty: five at random
        const int student = int(state::Mode::Student);
        QTest::newRow("new student") << 0 << student << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("from the first not mastered")
            << 10 << student << QStringList{"11", "12", "13", "14", "15"};
        QTest::newRow("id 98 first: the last five")
            << 97 << student << QStringList{"96", "97", "98", "99", "100"};
        QTest::newRow("all mastered") << 100 << student << QStringList{};
        QTest::newRow("teacher") << 0 << int(state::Mode::Teacher) << QStringList{};
    }

    void choosingPegs()
    {
        QFETCH(int, mastered);
        QFETCH(int, mode);
        QFETCH(QStringList, ids);
        state::RandomSource random(7);
        const DrillTable table{kNailNumbers, numberTable(100)};
        const PegChoice choice = choosePegs(
            table, kNailNumbers, studentWithMastered(mastered), state::Mode(mode), random);
        QCOMPARE(choice.pegs.size(), 5);
        if (!ids.isEmpty()) {
            QCOMPARE(idsOf(choice.pegs), ids);
            QVERIFY(choice.studyCards);
        } else {
            const QStringList drawn = idsOf(choice.pegs);
            QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 5);
            QVERIFY(!choice.studyCards);
        }
    }

    // Three passes over one order of the five; every option set holds the right answer once
    // among four different values of the asked field.
    void queueOfFifteen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("numbers") << QString(kNailNumbers);
        QTest::newRow("binary nouns") << QString(kNailBinaryNumbersNoun);
        QTest::newRow("abstract") << QString(kNailAbstractImages);
    }

    void queueOfFifteen()
    {
        QFETCH(QString, key);
        const QList<NailWord> table
            = key == kNailAbstractImages ? abstractTable() : numberTable(64);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            state::RandomSource random(seed);
            const QList<NailWord> pegs = table.mid(1, 5);
            const QList<NailQuestion> queue = buildQueue(pegs, key, random);
            QCOMPARE(queue.size(), 15);
            for (int i = 0; i < 15; ++i) {
                const NailQuestion &question = queue.at(i);
                QCOMPARE(question.nail.id, queue.at(i % 5).nail.id);
                QVERIFY(kindsFor(key).contains(question.kind));
                if (question.kind == QuestionKind::Write) {
                    QCOMPARE(question.correctAnswer, question.nail.word);
                    continue;
                }
                QCOMPARE(question.answers.size(), 4);
                QCOMPARE(question.answers.count(question.correctAnswer), 1);
                QCOMPARE(QSet<QString>(question.answers.begin(), question.answers.end()).size(), 4);
                if (question.kind == QuestionKind::FindImageGivenWord)
                    QVERIFY(question.nail.images.contains(question.correctAnswer));
                if (question.kind == QuestionKind::FindWordGivenImage)
                    QVERIFY(question.nail.images.contains(question.question));
            }
            const QStringList firstPass = idsOf({queue.at(0).nail,
                                                 queue.at(1).nail,
                                                 queue.at(2).nail,
                                                 queue.at(3).nail,
                                                 queue.at(4).nail});
            QCOMPARE(QSet<QString>(firstPass.begin(), firstPass.end()),
                     QSet<QString>({"2", "3", "4", "5", "6"}));
        }
    }

    void writing()
    {
        state::RandomSource random(3);
        const QStringList tiles = letterTiles("Аа б", "аб", random);
        QCOMPARE(tiles.size(), 4); // А, а, space, б: case counts, repeats go
        QCOMPARE(QSet<QString>(tiles.begin(), tiles.end()), QSet<QString>({"А", "а", " ", "б"}));

        QVERIFY(isWrittenRight("  уНЬ ", "Унь"));
        QVERIFY(!isWrittenRight("Ун", "Унь"));
        QVERIFY(!isWrittenRight("", ""));
    }

    // Every key answers the option it names, and an option's label is a key that answers it.
    void optionKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<int>("option"); // -1: no option
        QTest::newRow("a") << "a" << false << 0;
        QTest::newRow("capital D") << "D" << false << 3;
        QTest::newRow("Cyrillic й on the a key") << "й" << false << 0;
        QTest::newRow("Cyrillic б on the d key") << "б" << true << 3;
        QTest::newRow("e") << "e" << false << -1;
        QTest::newRow("two letters") << "ab" << false << -1;
        QTest::newRow("picture label 1") << "1" << true << 0;
        QTest::newRow("picture label 4") << "4" << true << 3;
        QTest::newRow("5 labels nothing") << "5" << true << -1;
        QTest::newRow("a digit among number texts") << "2" << false << -1;
    }
    void optionKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, pictures);
        QFETCH(int, option);
        QCOMPARE(optionOfKey(key, pictures),
                 option < 0 ? std::nullopt : std::optional<int>(option));
        for (int index = 0; index < 4; ++index)
            QCOMPARE(optionOfKey(optionLabel(index, pictures), pictures),
                     std::optional<int>(index));
    }

    // Three wrong answers on the first question send it to the back three times, each time
    // with the same options in a new order; the counter only moves on right answers, and a
    // whole drill answers each of its pegs right three times.
    void wrongAnswersGoToTheBack()
    {
        state::RandomSource random(11);
        const QList<NailWord> pegs = numberTable(5);
        PegChoice choice{pegs, true};
        DrillSession drill(choice, buildQueue(pegs, kNailNumbers, random), random);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(drill.screen(), DrillSession::Screen::StudyCard);
            QCOMPARE(drill.cardPeg().id, pegs.at(i).id);
            drill.next();
        }
        // The first question is answered wrong three times, every other question right.
        const NailQuestion first = drill.question();
        int target = 0; // where the first question stands in the queue
        int wrongs = 0;
        int rights = 0;
        QHash<QString, int> rightsByPeg;
        while (drill.screen() != DrillSession::Screen::Finished) {
            QCOMPARE(drill.screen(), DrillSession::Screen::Question);
            const NailQuestion asked = drill.question();
            const int right = int(asked.answers.indexOf(asked.correctAnswer));
            if (drill.counter() == target && wrongs < 3) {
                const int counter = drill.counter();
                QVERIFY(drill.choose(right == 0 ? 1 : 0));
                QVERIFY(!drill.choose(right)); // a question takes its first answer only
                QVERIFY(!drill.answeredRight());
                drill.settle();
                QCOMPARE(drill.screen(), DrillSession::Screen::PegCard);
                QCOMPARE(drill.cardPeg().id, first.nail.id);
                drill.next();
                ++wrongs;
                target = int(drill.queue().size()) - 1;
                const NailQuestion &moved = drill.queue().at(target);
                QCOMPARE(moved.nail.id, first.nail.id);
                QCOMPARE(QSet<QString>(moved.answers.begin(), moved.answers.end()),
                         QSet<QString>(first.answers.begin(), first.answers.end()));
                QCOMPARE(drill.counter(), counter); // the bar stands still
                QCOMPARE(drill.queue().size(), 15);
                continue;
            }
            QVERIFY(drill.choose(right));
            ++rightsByPeg[asked.nail.id];
            drill.settle();
            QVERIFY(++rights <= 15);
        }
        QCOMPARE(wrongs, 3);
        const int answers = rights;
        QCOMPARE(answers, 15);
        for (const NailWord &peg : pegs)
            QCOMPARE(rightsByPeg.value(peg.id), 3);
    }

    void writeQuestions()
    {
        state::RandomSource random(5);
        NailQuestion write;
        write.kind = QuestionKind::Write;
        write.correctAnswer = "Тоть";
        write.nail = numberTable(1).first();
        DrillSession drill({{write.nail}, false}, {write, write}, random);
        QVERIFY(!drill.choose(0)); // not a choice question
        QVERIFY(!drill.type("то"));
        QVERIFY(drill.type("  ТОТЬ ")); // right as soon as it is typed
        QVERIFY(drill.answeredRight());
        QVERIFY(!drill.type("x")); // no more typing
        drill.settle();
        QCOMPARE(drill.counter(), 1);
        drill.type("тот");
        QVERIFY(drill.submit());
        QVERIFY(!drill.answeredRight());
        QVERIFY(!drill.submit());
    }
};

QTEST_MAIN(TestPegDrill)
#include "tst_peg_drill.moc"
