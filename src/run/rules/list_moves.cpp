#include "list_moves.h"

namespace lumivo::run::rules {

GroupMove listNextGroup(int groupSize, int start, int count)
{
    if (groupSize <= 0)
        return {start, false};
    GroupMove move{start, start + 2 * groupSize >= count};
    if (start + groupSize < count)
        move.start = start + groupSize;
    return move;
}

GroupMove listMemoKey(GridKey key, int groupSize, int start, int count, int sideStep)
{
    const auto to = [&](int target) {
        return GroupMove{target >= 0 && target < count ? target : start, false};
    };
    switch (key) {
    case GridKey::Space:
        return {0, false};
    case GridKey::Down:
        return listNextGroup(groupSize, start, count);
    case GridKey::Up:
        return groupSize > 0 ? to(start - groupSize) : GroupMove{start, false};
    case GridKey::Left:
        return to(start - sideStep);
    case GridKey::Right:
        return to(start + sideStep);
    }
    return {start, false};
}

int listRecallKey(RecallKey key, int selected, int count, int sideStep, bool spaceToFirst)
{
    const auto to = [&](int target) {
        return target >= 0 && target < count ? target : selected;
    };
    switch (key) {
    case RecallKey::Down:
        return to(selected + 1);
    case RecallKey::Up:
        return to(selected - 1);
    case RecallKey::Left:
        return to(selected - sideStep);
    case RecallKey::Right:
        return to(selected + sideStep);
    case RecallKey::Space:
        return spaceToFirst ? to(0) : selected;
    case RecallKey::Backspace:
        break;
    }
    return selected;
}

} // namespace lumivo::run::rules
