// The pure steps of generation: settings read, rows of pictures, dates, given names, decks.
#include "generation/arrangement.h"
#include "generation/deck.h"
#include "generation/generation_settings.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

using namespace lumivo;
using namespace lumivo::generation;

namespace {

QJsonObject settingsFrom(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QStringList numbered(int count, const QString &prefix = QStringLiteral("p"))
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

// Each answer side holds every entry of its problem side once, as references into it.
template<class Entry>
void verifySides(const TwoSided<Entry> &sides)
{
    QCOMPARE(sides.answerOrder.size(), sides.showOnProblem.size());
    QSet<int> seen;
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const int index = sides.problemIndexOfAnswer(i);
        QVERIFY(index >= 0 && index < sides.size());
        QVERIFY(!seen.contains(index));
        seen.insert(index);
        QCOMPARE(&sides.answerAt(i), &sides.showOnProblem.at(index));
    }
}

} // namespace

class TestArrangement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountIsReadOrRefused_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("errorKind"); // -1: no error

        const int zero = int(GenerationError::Kind::ZeroCount);
        QTest::newRow("a count") << QByteArray(R"({"amount": 840})") << 840 << -1;
        QTest::newRow("the largest count") << QByteArray(R"({"amount": 100000})") << 100000 << -1;
        QTest::newRow("zero") << QByteArray(R"({"amount": 0})") << 0 << zero;
        QTest::newRow("missing") << QByteArray(R"({"rowLength": 4})") << 0 << zero;
        QTest::newRow("null") << QByteArray(R"({"amount": null})") << 0 << zero;
        QTest::newRow("text") << QByteArray(R"({"amount": "40"})") << 0 << zero;
        QTest::newRow("negative") << QByteArray(R"({"amount": -5})") << 0 << zero;
        QTest::newRow("fraction") << QByteArray(R"({"amount": 4.5})") << 0 << zero;
        QTest::newRow("boolean") << QByteArray(R"({"amount": true})") << 0 << zero;
        QTest::newRow("list") << QByteArray(R"({"amount": [40]})") << 0 << zero;
        QTest::newRow("beyond the ceiling")
            << QByteArray(R"({"amount": 1e12})") << 0 << int(GenerationError::Kind::BadRequest);
    }
    void amountIsReadOrRefused()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, amount);
        QFETCH(int, errorKind);
        const AmountReading reading = readAmount(settingsFrom(settings));
        QCOMPARE(reading.amount, amount);
        QCOMPARE(reading.error ? int(reading.error->kind) : -1, errorKind);
        if (errorKind == int(GenerationError::Kind::ZeroCount))
            QCOMPARE(reading.error->text, QStringLiteral("Та тоогоо оруулна уу?"));
    }

    void rowLengthFollowsTheRun_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("length");

        const QByteArray four = R"({"rowLength": 4})";
        QTest::newRow("school run") << "randomImages" << four << "school" << false << 4;
        QTest::newRow("athlete run") << "randomImages" << four << "player" << false << 5;
        QTest::newRow("level run") << "randomImages" << four << "student" << false << 5;
        QTest::newRow("school worksheet") << "randomImages" << four << "school" << true << 5;
        QTest::newRow("abstract in school") << "abstractImages" << four << "school" << false << 5;
        QTest::newRow("absent") << "randomImages" << QByteArray("{}") << "school" << false << 5;
        QTest::newRow("zero") << "randomImages" << QByteArray(R"({"rowLength": 0})") << "school"
                              << false << 5;
        QTest::newRow("negative") << "randomImages" << QByteArray(R"({"rowLength": -4})")
                                  << "school" << false << 5;
        QTest::newRow("text") << "randomImages" << QByteArray(R"({"rowLength": "4"})") << "school"
                              << false << 5;
        QTest::newRow("fraction") << "randomImages" << QByteArray(R"({"rowLength": 4.5})")
                                  << "school" << false << 5;
    }
    void rowLengthFollowsTheRun()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, settings);
        QFETCH(QString, levelType);
        QFETCH(bool, pdf);
        QFETCH(int, length);
        QCOMPARE(rowLengthFor(*exerciseKindOf(key),
                              settingsFrom(settings),
                              levelType,
                              pdf ? GenerationMode::Pdf : GenerationMode::Exercise),
                 length);
    }

    void picturesAreCutIntoRows_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("rowLength");
        QTest::addColumn<QList<int>>("rowSizes");

        QTest::newRow("a level of 10") << 10 << 5 << QList<int>{5, 5};
        QTest::newRow("a short last row") << 12 << 5 << QList<int>{5, 5, 2};
        QTest::newRow("fewer than a row") << 3 << 4 << QList<int>{3};
        QTest::newRow("none") << 0 << 5 << QList<int>{};
        QTest::newRow("school 600 by 4") << 600 << 4 << QList<int>(150, 4);
        QTest::newRow("abstract 550 by 5") << 550 << 5 << QList<int>(110, 5);
    }
    void picturesAreCutIntoRows()
    {
        QFETCH(int, pictures);
        QFETCH(int, rowLength);
        QFETCH(QList<int>, rowSizes);
        state::RandomSource random(7);
        const QStringList addresses = numbered(pictures);
        const QList<TwoSided<ImageCell>> rows = arrangeRows(addresses, rowLength, random);

        QCOMPARE(rows.size(), rowSizes.size());
        qsizetype next = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const TwoSided<ImageCell> &row = rows.at(r);
            QCOMPARE(row.size(), rowSizes.at(r));
            for (qsizetype k = 0; k < row.size(); ++k) {
                QCOMPARE(row.showOnProblem.at(k).img, addresses.at(next++));
                QCOMPARE(row.showOnProblem.at(k).position, k + 1);
            }
            // Positions 1 to L each once on the answer side.
            verifySides(row);
        }
    }

    void yearsAreDistinctCenturiesBalanced_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("perGroup"); // a = ceil(n / 11)

        QTest::newRow("one") << 1 << 1;
        QTest::newRow("30 events") << 30 << 3;
        QTest::newRow("200 events") << 200 << 19;
        QTest::newRow("every year") << 1089 << 99;
    }
    void yearsAreDistinctCenturiesBalanced()
    {
        QFETCH(int, events);
        QFETCH(int, perGroup);
        state::RandomSource random(11);
        const QList<int> years = yearsFor(events, random);

        QCOMPARE(years.size(), events);
        QCOMPARE(QSet<int>(years.begin(), years.end()).size(), events);
        QHash<int, int> perCentury;
        for (int year : years) {
            QVERIFY2(year >= 1000 && year <= 2098, qPrintable(QString::number(year)));
            QVERIFY2(year % 100 != 99, qPrintable(QString::number(year)));
            ++perCentury[year / 100];
        }
        for (int count : std::as_const(perCentury))
            QVERIFY(count <= perGroup);
    }

    void yearsBeyondTheDistinctOnesStartAFreshCycle()
    {
        state::RandomSource random(3);
        const int events = 2 * kDistinctYears + 100;
        const QList<int> years = yearsFor(events, random);
        QCOMPARE(years.size(), events);

        // Every block of 1,089 holds each year once; the last, shorter block is distinct too.
        for (int start = 0; start < events; start += kDistinctYears) {
            const QList<int> block = years.mid(start, kDistinctYears);
            QCOMPARE(QSet<int>(block.begin(), block.end()).size(), block.size());
        }
        QHash<int, int> uses;
        for (int year : years) {
            QVERIFY(year % 100 != 99);
            ++uses[year];
        }
        QCOMPARE(uses.size(), kDistinctYears);
        for (int count : std::as_const(uses))
            QVERIFY(count == 2 || count == 3);
    }

    void eventsKeepTheirOrderAndShareEntries()
    {
        state::RandomSource random(5);
        const QStringList events = numbered(200, QStringLiteral("event "));
        const TwoSided<DatedEvent> dated = dateEvents(events, random);

        QCOMPARE(dated.size(), 200);
        for (qsizetype i = 0; i < dated.size(); ++i) {
            QCOMPARE(dated.showOnProblem.at(i).event, events.at(i));
            QCOMPARE(dated.showOnProblem.at(i).date.size(), 4);
        }
        verifySides(dated);
        // The answer side is asked in another order than the problem side.
        QList<int> identity;
        for (int i = 0; i < 200; ++i)
            identity.append(i);
        QVERIFY(dated.answerOrder != identity);
    }

    void givenNamesAreDistinctWhileTheListLasts_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("75 faces") << 75;
        QTest::newRow("the whole list") << 1591;
        QTest::newRow("beyond the list") << 1600;
        QTest::newRow("three rounds") << 3 * 1591 + 5;
    }
    void givenNamesAreDistinctWhileTheListLasts()
    {
        QFETCH(int, persons);
        const QStringList list = numbered(1591, QStringLiteral("name "));
        state::RandomSource random(13);
        const QStringList drawn = drawGivenNames(persons, list, random);

        QCOMPARE(drawn.size(), persons);
        for (int start = 0; start < persons; start += int(list.size())) {
            const QStringList block = drawn.mid(start, list.size());
            QCOMPARE(QSet<QString>(block.begin(), block.end()).size(), block.size());
        }
        QHash<QString, int> uses;
        for (const QString &name : drawn) {
            QVERIFY(list.contains(name));
            ++uses[name];
        }
        const int rounds = (persons + 1590) / 1591;
        for (int count : std::as_const(uses))
            QVERIFY(count <= rounds);
    }

    void facesTakeTheirNamesAndPictures()
    {
        QList<PersonAnswer> persons;
        for (int i = 0; i < 75; ++i) {
            persons.append({QStringLiteral("John%1").arg(i),
                            QStringLiteral("Smith%1").arg(i),
                            QStringLiteral("face-%1").arg(i),
                            QStringLiteral("Жон%1").arg(i),
                            QStringLiteral("Смит%1").arg(i)});
        }
        state::RandomSource random(17);
        const TwoSided<Face> faces
            = buildFaces(persons, QStringLiteral("http://pictures.test"), numbered(1591), random);

        QCOMPARE(faces.size(), 75);
        QSet<QString> mnNames;
        for (qsizetype k = 0; k < faces.size(); ++k) {
            const Face &face = faces.showOnProblem.at(k);
            QCOMPARE(face.img,
                     QStringLiteral("http://pictures.test/images/150/150/1/face-%1").arg(k));
            QCOMPARE(face.firstName.en, persons.at(k).enFirstName);
            QCOMPARE(face.firstName.cyrillic, persons.at(k).mnFirstName);
            QCOMPARE(face.lastName.en, persons.at(k).enLastName);
            QCOMPARE(face.lastName.cyrillic, persons.at(k).mnLastName);
            mnNames.insert(face.firstName.mn);
        }
        QCOMPARE(mnNames.size(), 75);
        verifySides(faces);
    }

    void decksAreDealt_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("deckSizes");

        QTest::newRow("one deck") << 52 << QList<int>{52};
        QTest::newRow("part of a deck") << 10 << QList<int>{10};
        QTest::newRow("a deck and 8") << 60 << QList<int>{52, 8};
        QTest::newRow("twelve decks") << 624 << QList<int>(12, 52);
        QTest::newRow("none") << 0 << QList<int>{};
    }
    void decksAreDealt()
    {
        QFETCH(int, cards);
        QFETCH(QList<int>, deckSizes);
        state::RandomSource random(19);
        const QList<QList<PlayingCard>> decks = dealDecks(cards, random);

        QCOMPARE(decks.size(), deckSizes.size());
        for (qsizetype d = 0; d < decks.size(); ++d) {
            QCOMPARE(decks.at(d).size(), deckSizes.at(d));
            QSet<QString> keys;
            for (const PlayingCard &card : decks.at(d)) {
                QVERIFY(isCardCode(card.key));
                QCOMPARE(card.img, QStringLiteral("/images/cards/%1.png").arg(card.key));
                keys.insert(card.key);
            }
            QCOMPARE(keys.size(), deckSizes.at(d));
        }
    }

    void standardDeckIsInSuitAndRankOrder()
    {
        const QList<PlayingCard> &deck = standardDeck();
        QCOMPARE(deck.size(), 52);
        QStringList keys;
        for (const PlayingCard &card : deck)
            keys.append(card.key);
        QCOMPARE(
            keys.mid(0, 13),
            QStringList(
                {"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "10S", "JS", "QS", "KS"}));
        QCOMPARE(keys.at(13), QStringLiteral("AH"));
        QCOMPARE(keys.at(26), QStringLiteral("AC"));
        QCOMPARE(keys.at(39), QStringLiteral("AD"));
        QCOMPARE(keys.last(), QStringLiteral("KD"));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 52);
        QVERIFY(!isCardCode(QStringLiteral("1S")));
        QVERIFY(!isCardCode(QStringLiteral("AX")));
    }

    void digitsStayInTheirRange_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("high");
        QTest::newRow("random numbers") << 840 << 9;
        QTest::newRow("binary numbers") << 1800 << 1;
    }
    void digitsStayInTheirRange()
    {
        QFETCH(int, amount);
        QFETCH(int, high);
        state::RandomSource random(23);
        const QList<int> digits = drawDigits(amount, 0, high, random);
        QCOMPARE(digits.size(), amount);
        QSet<int> seen;
        for (int digit : digits) {
            QVERIFY(digit >= 0 && digit <= high);
            seen.insert(digit);
        }
        // Every value turns up in a draw this long.
        QCOMPARE(seen.size(), high + 1);
    }
};

QTEST_GUILESS_MAIN(TestArrangement)
#include "tst_generation_arrangement.moc"
