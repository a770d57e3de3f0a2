#pragma once

// Speed cards and random cards: the group steps within decks of 52 (fixed sizes and the
// "3,3..2,2" pattern), next and previous group, a deck's last group, the pick pile's order,
// where a picked card goes, and the deck scoring of the result.

#include "highlight.h"
#include "scoring.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::run::rules {

inline constexpr int kDeck = 52;

// How many cards the group at `start` holds: "3,3..2,2" 3, or 2 from place 48 of a deck on;
// a fixed size n; 0 without a group.
int cardGroupSize(const HighlightCount &highlight, int start);
// The step forward from `start`: "3,3..2,2" 2 at places 46 to 50 of a deck, else 3; a fixed n
// the deck's short last group (52 mod n) from its start, else n.
int cardForwardStep(const HighlightCount &highlight, int start);
// The step back: 52 from a deck's first card (to the previous deck's start); "3,3..2,2" 2 from
// place 50, else 3; a fixed n, n.
int cardBackwardStep(const HighlightCount &highlight, int start);
// Next group over `amount` cards, stopping the metronome when the group after it would not fit.
GroupMove cardNextGroup(const HighlightCount &highlight, int start, int amount);
int cardPreviousGroup(const HighlightCount &highlight, int start);
// The start of a deck's last group ("Down" in left-to-right order).
int cardDeckLastGroup(const HighlightCount &highlight, int deck, int amount);

// The 52 keys of the pick pile: spades, hearts, clubs, diamonds, each ace to king.
QStringList pickPileKeys();

// Where a picked card goes in a deck whose slots are `filled` (true where a card is): the
// following slot of the last filled slot whose follower is empty ("fromFirst"), or the slot
// before the first filled slot whose predecessor is empty ("fromLast"); with none, the deck's
// first (or last) slot. nullopt when every slot is filled.
enum class FillOrder { FromFirst, FromLast };
FillOrder fillOrderOf(const QString &answerDirection);
std::optional<int> nextSlot(const QList<bool> &filled, FillOrder order);

// Decks of 52 after dropping trailing empty slots: a deck without a wrong card scores its
// right cards, one wrong card (in a deck of more than one slot) half its slots rounded up,
// more 0. `answers` hold card keys, empty for an empty slot; `keys` the problem's cards.
Score scoreCards(const QStringList &answers, const QStringList &keys, int amount);
// The decks scoreCards sums: `cells` the deck's slots up to the last filled one, `mistakes`
// its wrong cards.
QList<RowPoints> deckPoints(const QStringList &answers, const QStringList &keys);

// One cell a card of the problem: empty slot, the right card or another.
QList<CellState> checkCards(const QStringList &answers, const QStringList &keys);

} // namespace lumivo::run::rules
