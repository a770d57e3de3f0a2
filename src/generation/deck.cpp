#include "deck.h"

#include "shuffle.h"

#include <QSet>

namespace lumivo::generation {

QString cardPicture(const QString &key)
{
    return QStringLiteral("/images/cards/") + key + QStringLiteral(".png");
}

const QList<PlayingCard> &standardDeck()
{
    static const QList<PlayingCard> deck = [] {
        const QStringList suits{"S", "H", "C", "D"};
        const QStringList ranks{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        QList<PlayingCard> cards;
        for (const QString &suit : suits) {
            for (const QString &rank : ranks)
                cards.append({rank + suit, cardPicture(rank + suit)});
        }
        return cards;
    }();
    return deck;
}

bool isCardCode(const QString &key)
{
    static const QSet<QString> codes = [] {
        QSet<QString> all;
        for (const PlayingCard &card : standardDeck())
            all.insert(card.key);
        return all;
    }();
    return codes.contains(key);
}

QStringList deckPictures()
{
    QStringList pictures;
    for (const PlayingCard &card : standardDeck())
        pictures.append(card.img);
    return pictures;
}

QList<QList<PlayingCard>> dealDecks(int n, state::RandomSource &random)
{
    QList<QList<PlayingCard>> decks;
    if (n <= 0)
        return decks;
    const int whole = n / kDeckSize;
    const int rest = n % kDeckSize;
    for (int r = 0; r < whole + (rest > 0 ? 1 : 0); ++r) {
        QList<PlayingCard> deck = shuffled(standardDeck(), random);
        if (r == whole)
            deck.resize(rest);
        decks.append(std::move(deck));
    }
    return decks;
}

} // namespace lumivo::generation
