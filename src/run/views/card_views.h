#pragma once

#include "memo_view.h"
#include "phase_view.h"

#include "generation/problem.h"
#include "run/rules/cards.h"

#include <QStringList>

namespace lumivo::run {

class CardRow;
class CardSlots;

// Speed cards and random cards while memorising: a deck a page, its cards in one overlapping
// row in the `direction`'s order with the group lifted, and above it the group large. Keys
// and the footer's buttons move the group visually left and right, to a deck's ends and to
// the previous or next deck; the metronome always advances in reading order.
class CardMemoView : public MemoView
{
    Q_OBJECT
public:
    CardMemoView(const RunEnv &env,
                 const QList<generation::PlayingCard> &cards,
                 const rules::HighlightCount &highlight,
                 bool rightToLeft,
                 double metronomeSeconds,
                 QWidget *parent = nullptr);

    int highlightStart() const { return m_start; }
    // The keys of the cards the group shows large.
    QStringList groupKeys() const;

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return m_highlight.isOn(); }
    int pageCount() const override;
    int currentPage() const override;
    void choosePage(int page) override;
    QWidget *makeFooter(const ui::Translator &translator) override;

    enum class Move { VisuallyLeft, VisuallyRight, PreviousDeck, NextDeck };
    void move(Move move);

protected:
    bool nextGroupByBeat() override;

private:
    void moveTo(int start);
    int groupSizeAt(int start) const;

    QList<generation::PlayingCard> m_cards;
    rules::HighlightCount m_highlight;
    bool m_rightToLeft;
    int m_start = 0;
    CardRow *m_large;
    CardRow *m_row;
};

// Recalling cards: a deck a page, its answer slots in two rows above the pick pile of all 52
// cards. A picked card goes to the selected slot, else to the next slot of the filling order;
// clicking slots selects, swaps or empties them. No keys besides Enter.
class CardRecallView : public PhaseView
{
    Q_OBJECT
public:
    CardRecallView(int amount, bool rightToLeft, rules::FillOrder order, QWidget *parent = nullptr);

    // One key a slot, empty where no card is.
    const QStringList &answers() const { return m_answers; }
    int selectedSlot() const { return m_selected; }

    // What a click does, also for tests: a slot of the deck shown (from 0) and a pile card.
    void clickSlot(int slotInDeck);
    void pickCard(const QString &key);

    int pageCount() const override;
    int currentPage() const override;
    void choosePage(int page) override;

private:
    int deckFirst() const { return m_deck * rules::kDeck; }
    int deckSize() const;
    void refresh();

    QStringList m_answers;
    rules::FillOrder m_order;
    int m_deck = 0;
    int m_selected = -1; // a slot index of the whole list
    CardSlots *m_slots;
    CardRow *m_pile;
};

// The result of cards: deck by deck the answer slots with a green or red border; under the
// pointer, the problem's cards.
class CardResultView : public PhaseView
{
    Q_OBJECT
public:
    CardResultView(const QStringList &answers,
                   const QStringList &keys,
                   bool rightToLeft,
                   QWidget *parent = nullptr);

    int pageCount() const override;
    int currentPage() const override;
    void choosePage(int page) override;

private:
    void refresh();

    QStringList m_answers;
    QStringList m_keys;
    int m_deck = 0;
    CardSlots *m_slots;
};

} // namespace lumivo::run
