#pragma once

// Which peg each recalled item of a finished run was memorised with, and whether it failed
// there. Number runs are read two digits a peg, binary runs six, card runs a card a peg; a peg
// counts only where its row (or deck) was answered and not after the last answer, so a run
// left short does not blame the pegs nobody reached.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::results {

enum class PegSystem { Numbers, Cards, Binary };

// "numbers", "cards", "binary": the names the page, the store and the command line use.
QString pegSystemKey(PegSystem system);
std::optional<PegSystem> pegSystemFromKey(const QString &key);
// Random and spoken numbers, binary numbers, speed and random cards; none for the others.
std::optional<PegSystem> pegSystemOfExercise(const QString &exercise);
// The exercises whose runs count for a system.
QStringList exercisesOf(PegSystem system);
// The peg table whose words the system's pegs show, and the ids of its pegs in table order.
QString pegTableOf(PegSystem system);
int pegCount(PegSystem system);

// The peg row id of an item: a pair of digits ("00" is row 100, "07" row 7, "42" row 42), six
// binary digits (row value + 1) or a card code (spades, hearts, clubs, diamonds; A to K).
// Empty for text that is no such item.
QString numberPegId(const QString &pair);
QString binaryPegId(const QString &six);
QString cardPegId(const QString &code);

// What a run memorised and how each item came back.
struct PegRecall
{
    QStringList items;    // one a digit ("0"–"9") or a card code
    QString outcomes;     // one letter an item: R right, W wrong, - blank
    QList<int> rows;      // sizes of the rows (digits) or decks (cards), in order
    QList<double> itemMs; // each item's share of its highlight group's time; empty: untimed
};

struct PegMeeting
{
    QString peg; // the row id in the system's table
    bool missed = false;
    std::optional<double> seconds; // the time its items were looked at, when timed
    bool operator==(const PegMeeting &) const = default;
};
QList<PegMeeting> pegMeetings(PegSystem system, const PegRecall &recall);

// The running sums of one peg.
struct PegTally
{
    QString peg;
    int met = 0;
    int missed = 0;
    double seconds = 0; // over the timed meetings
    int timed = 0;      // meetings with a time
    bool operator==(const PegTally &) const = default;
};
// One tally a peg met, in the order the pegs were first met.
QList<PegTally> tallyPegs(const QList<PegMeeting> &meetings);

// A run's tallies for the store: its system and the sums it adds.
struct PegRunTallies
{
    PegSystem system = PegSystem::Numbers;
    QList<PegTally> tallies;
};
std::optional<PegRunTallies> pegRunTallies(const QString &exercise, const PegRecall &recall);

// Each item's share of the split time of the highlight group it was memorised in. A group
// runs from its first item to the first item of the next group the highlight stayed on (or
// the last item), and its time is spread evenly over its items, so a peg gets its group's
// time divided by the pegs of the group: the sum over all pegs is the memorisation time and
// "mean time per peg" reads the same whatever group size the learner chose. Items before the
// first group get no time. `starts` and `splitMs` are parallel (first items in item order);
// empty (untimed) when they are empty or do not match.
QList<double> itemShares(const QList<int> &starts, const QList<int> &splitMs, int itemCount);

} // namespace lumivo::results
