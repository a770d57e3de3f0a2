#pragma once

// The keys of numbered lists (random words, fictional dates): the highlight group of
// memorisation, which moves by its size up and down and by a column sideways, and the
// selected row of recall.

#include "highlight.h"
#include "recall_selection.h"

namespace lumivo::run::rules {

// Memorisation. Next-group moves on by `groupSize` while the start stays in the list, and
// stops the metronome once the group after the next would not fit.
GroupMove listNextGroup(int groupSize, int start, int count);
// Space to the first row, Down next-group, Up back by the group size, Left and Right by
// `sideStep` rows (a column of words, a page of dates); a move that would leave the list does
// nothing.
GroupMove listMemoKey(GridKey key, int groupSize, int start, int count, int sideStep);

// Recall: Down and Up one row, Left and Right `sideStep` rows, Space to the first row when
// `spaceToFirst` (dates; in a words cell a space is typed). The selected row, unchanged when
// the target does not exist.
int listRecallKey(RecallKey key, int selected, int count, int sideStep, bool spaceToFirst);

} // namespace lumivo::run::rules
