#pragma once

#include "state/random_source.h"

#include <QList>

namespace lumivo::generation {

// A reordered copy of `list`, every order equally likely (Fisher–Yates over the one random
// source, so a seeded run deals the same problem again).
template<class T>
QList<T> shuffled(QList<T> list, state::RandomSource &random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const qsizetype j = random.between(0, int(i));
        if (j != i)
            list.swapItemsAt(i, j);
    }
    return list;
}

// 0 .. count - 1 in a random order.
QList<int> shuffledIndices(qsizetype count, state::RandomSource &random);

} // namespace lumivo::generation
