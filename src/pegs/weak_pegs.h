#pragma once

// The weak pegs of one peg system: every peg of its table with the sums the student's runs
// left on it, laid out as the page shows them, the weakest to drill and the table as CSV.

#include "peg_tables.h"

#include "results/peg_analysis.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumivo::pegs {

struct WeakPeg
{
    NailWord word;
    QString label; // "07", "10H", "000-011": what the peg stands for
    int met = 0;
    int missed = 0;
    std::optional<double> meanSeconds; // none before a timed meeting

    // 0 for a peg never met.
    double missRate() const { return met > 0 ? double(missed) / met : 0; }
};

// Numbers 00–99 in rows of ten, cards a suit a row, binary 000-000 to 111-111 in rows of eight.
struct WeakPegGrid
{
    results::PegSystem system = results::PegSystem::Numbers;
    int columns = 10;
    QList<WeakPeg> pegs; // in reading order of the grid
};
WeakPegGrid weakPegGrid(results::PegSystem system, const QList<results::PegTally> &sums);

// The pegs to drill: by miss rate, highest first; at equal rates the slower first, then grid
// order (a drill always takes its full count, so unmissed pegs fill up after the missed).
QList<WeakPeg> weakestPegs(const WeakPegGrid &grid, int count);

// The colours need a few runs before they say more than chance.
inline constexpr int kRunsBeforeColours = 5;

// "peg,word,met,missed,miss rate,mean seconds", a line a peg in grid order; rates and
// seconds with two decimals, an untimed mean left empty; fields quoted where needed.
QString weakPegsCsv(const WeakPegGrid &grid);

} // namespace lumivo::pegs
