#pragma once

#include <QIODevice>
#include <QString>

// The random-cards recall sheet: two columns of the 52 cards, each row with boxes for the
// recalled card's rank and suit.
namespace lumivo::print {

// Returns an empty text, or what went wrong.
QString renderRandomCardsSheet(QIODevice *device);

} // namespace lumivo::print
