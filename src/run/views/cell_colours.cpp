#include "cell_colours.h"

#include "ui/theme.h"

namespace lumivo::run {

CellColours plainCellColours()
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    return {palette.white, palette.grey200, palette.primaryMain};
}

CellColours selectedCellColours()
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    return {palette.blue50, palette.blue100, palette.primaryMain};
}

CellColours resultCellColours(rules::CellState state)
{
    const ui::Palette &palette = ui::Theme::instance().palette;
    switch (state) {
    case rules::CellState::Correct:
        return {palette.successLight, palette.successDark, palette.successDark};
    case rules::CellState::Wrong:
        return {palette.errorLight, palette.errorDark, palette.errorDark};
    case rules::CellState::Empty:
        break;
    }
    return {palette.grey200, palette.grey200, palette.primaryMain};
}

} // namespace lumivo::run
