#pragma once

#include "problem.h"

#include "state/random_source.h"

namespace lumivo::generation {

inline constexpr int kDeckSize = 52;

// The 52 cards: spades, hearts, clubs, diamonds; within a suit A, 2 to 10, J, Q, K.
const QList<PlayingCard> &standardDeck();
bool isCardCode(const QString &key);
// "/images/cards/AS.png"
QString cardPicture(const QString &key);
// The pictures of the whole deck, in deck order.
QStringList deckPictures();

// ceil(n / 52) decks, each from a fresh shuffle of the standard deck: whole decks first,
// then the first n mod 52 cards of one more. n <= 0 deals nothing.
QList<QList<PlayingCard>> dealDecks(int n, state::RandomSource &random);

} // namespace lumivo::generation
