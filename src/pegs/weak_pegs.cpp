#include "weak_pegs.h"

#include <QHash>

#include <algorithm>

namespace lumivo::pegs {

namespace {

QString labelOf(results::PegSystem system, const NailWord &word)
{
    switch (system) {
    case results::PegSystem::Numbers:
        return word.id == QLatin1String("100") ? QStringLiteral("00")
                                               : word.id.rightJustified(2, QLatin1Char('0'));
    case results::PegSystem::Binary:
        return word.number;
    case results::PegSystem::Cards: {
        // The card's picture is named by its code.
        const QString file = word.image.section(QLatin1Char('/'), -1);
        return file.section(QLatin1Char('.'), 0, 0);
    }
    }
    return word.id;
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\""))
           + QLatin1Char('"');
}

} // namespace

WeakPegGrid weakPegGrid(results::PegSystem system, const QList<results::PegTally> &sums)
{
    WeakPegGrid grid;
    grid.system = system;
    grid.columns = system == results::PegSystem::Cards    ? 13
                   : system == results::PegSystem::Binary ? 8
                                                          : 10;
    QHash<QString, const results::PegTally *> byPeg;
    for (const results::PegTally &tally : sums)
        byPeg.insert(tally.peg, &tally);
    QList<NailWord> words = pegTable(results::pegTableOf(system));
    // The number table keeps "00" last; the grid reads 00 to 99.
    if (system == results::PegSystem::Numbers && !words.isEmpty()
        && words.last().id == QLatin1String("100"))
        words.prepend(words.takeLast());
    for (const NailWord &word : words) {
        WeakPeg peg;
        peg.word = word;
        peg.label = labelOf(system, word);
        if (const results::PegTally *tally = byPeg.value(word.id)) {
            peg.met = tally->met;
            peg.missed = tally->missed;
            if (tally->timed > 0)
                peg.meanSeconds = tally->seconds / tally->timed;
        }
        grid.pegs.append(peg);
    }
    return grid;
}

QList<WeakPeg> weakestPegs(const WeakPegGrid &grid, int count)
{
    QList<WeakPeg> weak = grid.pegs;
    std::stable_sort(weak.begin(), weak.end(), [](const WeakPeg &a, const WeakPeg &b) {
        if (a.missRate() != b.missRate())
            return a.missRate() > b.missRate();
        return a.meanSeconds.value_or(0) > b.meanSeconds.value_or(0);
    });
    if (weak.size() > count)
        weak.resize(count);
    return weak;
}

QString weakPegsCsv(const WeakPegGrid &grid)
{
    QString csv = QStringLiteral("peg,word,met,missed,miss rate,mean seconds\n");
    for (const WeakPeg &peg : grid.pegs) {
        csv += csvField(peg.label) + QLatin1Char(',') + csvField(peg.word.word) + QLatin1Char(',')
               + QString::number(peg.met) + QLatin1Char(',') + QString::number(peg.missed)
               + QLatin1Char(',') + QString::number(peg.missRate(), 'f', 2) + QLatin1Char(',')
               + (peg.meanSeconds ? QString::number(*peg.meanSeconds, 'f', 2) : QString())
               + QLatin1Char('\n');
    }
    return csv;
}

} // namespace lumivo::pegs
