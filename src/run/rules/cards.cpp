#include "cards.h"

namespace lumivo::run::rules {

namespace {

int placeOf(int start)
{
    return ((start % kDeck) + kDeck) % kDeck;
}

bool isPattern(const HighlightCount &highlight)
{
    return highlight.kind == HighlightCount::Kind::ThreeThreeTwoTwo;
}

int fixedSize(const HighlightCount &highlight)
{
    return highlight.kind == HighlightCount::Kind::Fixed ? highlight.size : 0;
}

} // namespace

int cardGroupSize(const HighlightCount &highlight, int start)
{
    if (isPattern(highlight))
        return placeOf(start) > 47 ? 2 : 3;
    return fixedSize(highlight);
}

int cardForwardStep(const HighlightCount &highlight, int start)
{
    const int place = placeOf(start);
    if (isPattern(highlight))
        return place > 45 && place <= 50 ? 2 : 3;
    const int n = fixedSize(highlight);
    if (n <= 0)
        return 1;
    const int shortGroup = kDeck % n;
    return shortGroup != 0 && place == kDeck - shortGroup ? shortGroup : n;
}

int cardBackwardStep(const HighlightCount &highlight, int start)
{
    const int place = placeOf(start);
    if (place == 0)
        return kDeck;
    if (isPattern(highlight))
        return place == 50 ? 2 : 3;
    const int n = fixedSize(highlight);
    return n > 0 ? n : 1;
}

GroupMove cardNextGroup(const HighlightCount &highlight, int start, int amount)
{
    const int x = cardForwardStep(highlight, start);
    const int y = cardForwardStep(highlight, start + x);
    GroupMove move{start, start + x + y >= amount};
    if (start + x < amount)
        move.start = start + x;
    return move;
}

int cardPreviousGroup(const HighlightCount &highlight, int start)
{
    const int back = cardBackwardStep(highlight, start);
    return start - back >= 0 ? start - back : start;
}

int cardDeckLastGroup(const HighlightCount &highlight, int deck, int amount)
{
    const int end = kDeck * (deck + 1);
    if (isPattern(highlight))
        return end - 2;
    const int n = std::max(1, fixedSize(highlight));
    const int start = kDeck % n == 0 ? end - n : end - kDeck % n;
    return start >= amount ? amount - 1 : start;
}

QStringList pickPileKeys()
{
    static const QStringList ranks{
        "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    QStringList keys;
    for (const QString &suit :
         {QStringLiteral("S"), QStringLiteral("H"), QStringLiteral("C"), QStringLiteral("D")}) {
        for (const QString &rank : ranks)
            keys.append(rank + suit);
    }
    return keys;
}

FillOrder fillOrderOf(const QString &answerDirection)
{
    return answerDirection == QLatin1String("fromLast") ? FillOrder::FromLast
                                                        : FillOrder::FromFirst;
}

std::optional<int> nextSlot(const QList<bool> &filled, FillOrder order)
{
    const int count = int(filled.size());
    if (count == 0 || !filled.contains(false))
        return std::nullopt;
    if (order == FillOrder::FromFirst) {
        for (int slot = count - 1; slot >= 0; --slot) {
            if (filled.at(slot) && slot + 1 < count && !filled.at(slot + 1))
                return slot + 1;
        }
        return 0; // nothing filled yet, or only a run that ends the deck
    }
    for (int slot = 1; slot < count; ++slot) {
        if (filled.at(slot) && !filled.at(slot - 1))
            return slot - 1;
    }
    return count - 1;
}

QList<CellState> checkCards(const QStringList &answers, const QStringList &keys)
{
    QList<CellState> cells;
    cells.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString answer = answers.value(i);
        cells.append(answer.isEmpty()       ? CellState::Empty
                     : answer == keys.at(i) ? CellState::Correct
                                            : CellState::Wrong);
    }
    return cells;
}


QList<RowPoints> deckPoints(const QStringList &answers, const QStringList &keys)
{
    QList<RowPoints> decks;
    qsizetype length = answers.size();
    while (length > 0 && answers.at(length - 1).isEmpty())
        --length;
    for (qsizetype from = 0; from < length; from += kDeck) {
        const qsizetype slots = std::min<qsizetype>(kDeck, length - from);
        int right = 0;
        int wrong = 0;
        for (qsizetype i = from; i < from + slots; ++i) {
            const QString &answer = answers.at(i);
            if (answer.isEmpty())
                continue;
            if (answer == keys.value(i))
                ++right;
            else
                ++wrong;
        }
        const int points = wrong == 0 ? right : wrong == 1 && slots > 1 ? int((slots + 1) / 2) : 0;
        decks.append({int(slots), wrong, points});
    }
    return decks;
}

Score scoreCards(const QStringList &answers, const QStringList &keys, int amount)
{
    Score score;
    score.total = std::max(0, amount);
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (answers.at(i).isEmpty())
            continue;
        ++score.answered;
        score.correct += answers.at(i) == keys.value(i);
    }
    double point = 0;
    for (const RowPoints &deck : deckPoints(answers, keys))
        point += deck.points;
    score.point = point;
    return score;
}

} // namespace lumivo::run::rules
