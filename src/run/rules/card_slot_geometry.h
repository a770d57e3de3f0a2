#pragma once

// Where a deck's answer slots stand while recalling cards and in the result: two rows of
// overlapping boxes, each number over the strip of its own box that stays in sight. With
// right-to-left each row runs from the right and the second row stands above the first; the
// boxes are still stacked so that each covers the right part of the box to its left, so the
// strip seen is always a box's left edge, where a card shows its rank and suit upright.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace lumivo::run::rules {

struct CardSlotLayout
{
    int boxWidth = 104;
    int boxHeight = 160;
    int overlap = 64;
    int numberHeight = 20;
    int rowGap = 12;
    int perRow = 26;
};

class CardSlotGeometry
{
public:
    CardSlotGeometry(int count, bool rightToLeft, CardSlotLayout layout = {});

    QSize extent() const;
    QRect boxRect(int slot) const;
    // The part of a box no other box covers: its left strip, or the whole box at a row's right end.
    QRect visibleRect(int slot) const;
    QRect numberRect(int slot) const;
    // A slot's box with its number: what a repaint of the slot covers.
    QRect slotArea(int slot) const;
    // The slots from bottom to top: each drawn over the ones before it.
    QList<int> paintOrder() const;
    // The slot whose visible strip or number is under the point; -1 for none.
    int slotAt(QPoint point) const;

private:
    int columnOf(int slot) const;
    int pitch() const { return m_layout.boxWidth - m_layout.overlap; }

    int m_count;
    bool m_rightToLeft;
    CardSlotLayout m_layout;
};

} // namespace lumivo::run::rules
