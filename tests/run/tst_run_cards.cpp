// Speed cards and random cards: group steps within decks, next group and its metronome stop,
// a deck's last group, the pick pile, where a picked card goes, deck scoring, and where the
// answer slots stand in either direction.

#include "run/rules/card_slot_geometry.h"
#include "run/rules/cards.h"
#include "run/rules/score_explanation.h"

#include <QTest>

using namespace lumivo::run::rules;

class TestRunCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("backward");
        QTest::addColumn<int>("group");
        QTest::newRow("pattern, first card") << "3,3..2,2" << 0 << 3 << 52 << 3;
        QTest::newRow("pattern, place 45") << "3,3..2,2" << 45 << 3 << 3 << 3;
        QTest::newRow("pattern, place 48") << "3,3..2,2" << 48 << 2 << 3 << 2;
        QTest::newRow("pattern, place 50") << "3,3..2,2" << 50 << 2 << 2 << 2;
        QTest::newRow("pattern, second deck") << "3,3..2,2" << 52 + 48 << 2 << 3 << 2;
        QTest::newRow("fours, a deck start") << "4" << 52 << 4 << 52 << 4;
        QTest::newRow("fives, the short last group") << "5" << 50 << 2 << 5 << 5;
        QTest::newRow("fives, before it") << "5" << 45 << 5 << 5 << 5;
    }
    void steps()
    {
        QFETCH(QString, highlight);
        QFETCH(int, start);
        QFETCH(int, forward);
        QFETCH(int, backward);
        QFETCH(int, group);
        const HighlightCount count = HighlightCount::fromSetting(highlight);
        QCOMPARE(cardForwardStep(count, start), forward);
        QCOMPARE(cardBackwardStep(count, start), backward);
        QCOMPARE(cardGroupSize(count, start), group);
    }

    void moves()
    {
        const HighlightCount fours = HighlightCount::fixed(4);
        // 60 cards in groups of 4: the second deck holds 8; its last group is the last card.
        QCOMPARE(cardDeckLastGroup(fours, 1, 60), 59);
        QCOMPARE(cardDeckLastGroup(fours, 0, 60), 48);
        // 50 speed cards in twos: the deck's last group is card 49, never past it.
        QCOMPARE(cardDeckLastGroup(HighlightCount::fixed(2), 0, 50), 49);
        QCOMPARE(cardDeckLastGroup(HighlightCount::threeThreeTwoTwo(), 0, 52), 50);
        QCOMPARE(cardNextGroup(fours, 0, 60), (GroupMove{4, false}));
        QCOMPARE(cardNextGroup(fours, 52, 60), (GroupMove{56, true})); // 56 + 4 reaches 60
        QCOMPARE(cardNextGroup(fours, 56, 60), (GroupMove{56, true}));
        QCOMPARE(cardPreviousGroup(fours, 52), 0); // back a whole deck from its start
        QCOMPARE(cardPreviousGroup(fours, 0), 0);
    }

    void pickPile()
    {
        const QStringList keys = pickPileKeys();
        QCOMPARE(keys.size(), qsizetype(52));
        QCOMPARE(keys.first(), QString("AS"));
        QCOMPARE(keys.at(9), QString("10S"));
        QCOMPARE(keys.at(13), QString("AH"));
        QCOMPARE(keys.last(), QString("KD"));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 52);
    }

    void fillingOrder_data()
    {
        QTest::addColumn<QString>("slots"); // F filled, _ empty
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("target");
        QTest::newRow("fromFirst, empty deck") << "_____"
                                               << "fromFirst" << 0;
        QTest::newRow("fromFirst, after the last run") << "FF___"
                                                       << "fromFirst" << 2;
        QTest::newRow("fromFirst, a gap later") << "F_F__"
                                                << "fromFirst" << 3;
        QTest::newRow("fromFirst, a run that ends the deck") << "__FFF"
                                                             << "fromFirst" << 0;
        QTest::newRow("fromLast, empty deck") << "_____"
                                              << "fromLast" << 4;
        QTest::newRow("fromLast, before the first run") << "___FF"
                                                        << "fromLast" << 2;
        QTest::newRow("fromLast, a run that starts the deck") << "FF___"
                                                              << "fromLast" << 4;
        QTest::newRow("full") << "FFFFF"
                              << "fromFirst" << -1;
    }
    void fillingOrder()
    {
        QFETCH(QString, slots);
        QFETCH(QString, order);
        QFETCH(int, target);
        QList<bool> filled;
        for (QChar c : slots)
            filled.append(c == u'F');
        QCOMPARE(nextSlot(filled, fillOrderOf(order)).value_or(-1), target);
    }

    void deckScoring_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("wrong");    // wrong cards in the first deck
        QTest::addColumn<int>("answered"); // slots filled from the first
        QTest::addColumn<double>("point");
        QTest::newRow("a deck all right") << 52 << 0 << 52 << 52.0;
        QTest::newRow("one wrong: half the deck") << 52 << 1 << 52 << 26.0;
        QTest::newRow("two wrong: 0") << 52 << 2 << 52 << 0.0;
        QTest::newRow("seven answered, one wrong: 4") << 52 << 1 << 7 << 4.0;
        QTest::newRow("one slot, wrong: 0") << 52 << 1 << 1 << 0.0;
        QTest::newRow("nothing") << 52 << 0 << 0 << 0.0;
    }
    void deckScoring()
    {
        QFETCH(int, amount);
        QFETCH(int, wrong);
        QFETCH(int, answered);
        QFETCH(double, point);
        const QStringList keys = pickPileKeys();
        QStringList answers = keys.mid(0, answered);
        for (int i = 0; i < wrong; ++i)
            answers[i] = keys.at(51 - i);
        QCOMPARE(scoreCards(answers, keys, amount).point, point);
        QCOMPARE(scoreCards(answers, keys, amount).answered, answered);
        // The explanation shows the deck with the same points.
        const QList<ExplanationLine> lines = explainCards(answers, keys);
        QCOMPARE(lines.last().args.value("point"), pointText(point));
        if (answered > 0)
            QCOMPARE(lines.at(1).args.value("points"), pointText(point));
    }

    void slotGeometry_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstRightEdge"); // the x just right of slot 0's box
        QTest::addColumn<bool>("secondRowAbove");
        QTest::newRow("left to right, a deck") << false << 52 << 104 << false;
        QTest::newRow("left to right, a short deck") << false << 20 << 104 << false;
        QTest::newRow("right to left, a deck") << true << 52 << 1104 << true;
        QTest::newRow("right to left, a short deck") << true << 20 << 1104 << true;
        QTest::newRow("right to left, one past a row") << true << 27 << 1104 << true;
        QTest::newRow("right to left, one slot") << true << 1 << 1104 << true;
    }
    void slotGeometry()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, count);
        QFETCH(int, firstRightEdge);
        QFETCH(bool, secondRowAbove);
        const CardSlotGeometry slots(count, rightToLeft);
        QCOMPARE(slots.boxRect(0).right() + 1, firstRightEdge);
        QCOMPARE(slots.boxRect(26).top() < slots.boxRect(0).top(), secondRowAbove);
        const QList<int> order = slots.paintOrder();
        QCOMPARE(order.size(), count);
        for (int slot = 0; slot < count; ++slot) {
            const QRect seen = slots.visibleRect(slot);
            const QRect number = slots.numberRect(slot);
            // The strip seen is the box's left edge, where a card's corner is upright, and
            // nothing drawn later covers it.
            QCOMPARE(seen.left(), slots.boxRect(slot).left());
            for (qsizetype later = order.indexOf(slot) + 1; later < order.size(); ++later)
                QVERIFY2(
                    !slots.boxRect(order.at(later)).intersects(seen),
                    qPrintable(
                        QStringLiteral("slot %1 covered by %2").arg(slot).arg(order.at(later))));
            // Its number stands right over that strip, and both are clicked as this slot.
            QVERIFY(number.left() >= seen.left() && number.right() <= seen.right());
            QCOMPARE(number.bottom() + 1, seen.top());
            QCOMPARE(slots.slotAt(seen.center()), slot);
            QCOMPARE(slots.slotAt(number.center()), slot);
            QCOMPARE(slots.slotAt(QPoint(seen.right(), seen.bottom())), slot);
        }
        QCOMPARE(slots.slotAt(QPoint(-1, 30)), -1);
    }
};

QTEST_MAIN(TestRunCards)
#include "tst_run_cards.moc"
