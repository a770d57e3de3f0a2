#pragma once

#include "run/frames/school_frame.h"
#include "run/rules/highlight.h"
#include "run/rules/recall_selection.h"

#include <QKeyEvent>

#include <optional>

namespace lumivo::run {

// The keys of memorisation grids; modifiers other than the keypad's mean another key.
inline std::optional<rules::GridKey> gridKeyOf(const QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Space:
        return rules::GridKey::Space;
    case Qt::Key_Up:
        return rules::GridKey::Up;
    case Qt::Key_Down:
        return rules::GridKey::Down;
    case Qt::Key_Left:
        return rules::GridKey::Left;
    case Qt::Key_Right:
        return rules::GridKey::Right;
    default:
        return std::nullopt;
    }
}

// The keys of recall grids besides typed characters.
inline std::optional<rules::RecallKey> recallKeyOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return rules::RecallKey::Backspace;
    const std::optional<rules::GridKey> key = gridKeyOf(event);
    if (!key)
        return std::nullopt;
    switch (*key) {
    case rules::GridKey::Space:
        return rules::RecallKey::Space;
    case rules::GridKey::Up:
        return rules::RecallKey::Up;
    case rules::GridKey::Down:
        return rules::RecallKey::Down;
    case rules::GridKey::Left:
        return rules::RecallKey::Left;
    case rules::GridKey::Right:
        return rules::RecallKey::Right;
    }
    return std::nullopt;
}

// The school arrows over cells: back to the first, the previous, the next. True when the
// selection moved.
inline bool moveByArrow(rules::DigitCells &cells, SchoolFrame::Arrow which)
{
    switch (which) {
    case SchoolFrame::Arrow::BackToStart:
        return cells.select(0);
    case SchoolFrame::Arrow::Previous:
        return cells.press(rules::RecallKey::Left);
    case SchoolFrame::Arrow::Next:
        return cells.press(rules::RecallKey::Right);
    }
    return false;
}

} // namespace lumivo::run
