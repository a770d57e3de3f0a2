#pragma once

#include <QIODevice>
#include <QString>

// Worksheets without the page frame: the spoken-numbers recall form and the speed-cards
// timing form.
namespace lumivo::print {

// Copies of the recall form for `digits` spoken digits stacked on A4 pages (see the plan for
// counts that need more than one page). Returns an empty text, or what went wrong.
QString renderSpokenForm(QIODevice *device, int digits);

// The speed-cards timing form: four attempt blocks on one page.
QString renderSpeedCardsForm(QIODevice *device);

} // namespace lumivo::print
