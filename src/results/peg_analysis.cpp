#include "peg_analysis.h"

#include <QHash>

#include <algorithm>

namespace lumivo::results {

namespace {

struct SystemInfo
{
    PegSystem system;
    const char *key;
    const char *table;
    int pegs;
    int itemsPerPeg;
};

constexpr SystemInfo kSystems[] = {
    {PegSystem::Numbers, "numbers", "nailNumbers", 100, 2},
    {PegSystem::Cards, "cards", "nailCards", 52, 1},
    {PegSystem::Binary, "binary", "nailBinaryNumbersNoun", 64, 6},
};

const SystemInfo &infoOf(PegSystem system)
{
    for (const SystemInfo &info : kSystems) {
        if (info.system == system)
            return info;
    }
    return kSystems[0];
}

bool allDigits(const QString &text, int count, QChar largest)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > largest)
            return false;
    }
    return true;
}

QString pegIdOf(PegSystem system, const QString &item)
{
    switch (system) {
    case PegSystem::Numbers:
        return numberPegId(item);
    case PegSystem::Binary:
        return binaryPegId(item);
    case PegSystem::Cards:
        return cardPegId(item);
    }
    return {};
}

} // namespace

QString pegSystemKey(PegSystem system)
{
    return QString::fromLatin1(infoOf(system).key);
}

std::optional<PegSystem> pegSystemFromKey(const QString &key)
{
    for (const SystemInfo &info : kSystems) {
        if (key == QLatin1String(info.key))
            return info.system;
    }
    return std::nullopt;
}

std::optional<PegSystem> pegSystemOfExercise(const QString &exercise)
{
    for (const SystemInfo &info : kSystems) {
        if (exercisesOf(info.system).contains(exercise))
            return info.system;
    }
    return std::nullopt;
}

QStringList exercisesOf(PegSystem system)
{
    switch (system) {
    case PegSystem::Numbers:
        return {QStringLiteral("randomNumbers"), QStringLiteral("spokenNumbers")};
    case PegSystem::Binary:
        return {QStringLiteral("binaryNumbers")};
    case PegSystem::Cards:
        return {QStringLiteral("speedCards"), QStringLiteral("randomCards")};
    }
    return {};
}

QString pegTableOf(PegSystem system)
{
    return QString::fromLatin1(infoOf(system).table);
}

int pegCount(PegSystem system)
{
    return infoOf(system).pegs;
}

QString numberPegId(const QString &pair)
{
    if (!allDigits(pair, 2, QLatin1Char('9')))
        return {};
    const int value = pair.toInt();
    // The table keeps "00" last, as row 100; "01"–"09" are rows 1–9.
    return QString::number(value == 0 ? 100 : value);
}

QString binaryPegId(const QString &six)
{
    if (!allDigits(six, 6, QLatin1Char('1')))
        return {};
    return QString::number(six.toInt(nullptr, 2) + 1);
}

QString cardPegId(const QString &code)
{
    static const QStringList ranks{QStringLiteral("A"),
                                   QStringLiteral("2"),
                                   QStringLiteral("3"),
                                   QStringLiteral("4"),
                                   QStringLiteral("5"),
                                   QStringLiteral("6"),
                                   QStringLiteral("7"),
                                   QStringLiteral("8"),
                                   QStringLiteral("9"),
                                   QStringLiteral("10"),
                                   QStringLiteral("J"),
                                   QStringLiteral("Q"),
                                   QStringLiteral("K")};
    static const QString suits = QStringLiteral("SHCD");
    if (code.size() < 2)
        return {};
    const int suit = int(suits.indexOf(code.back()));
    const int rank = int(ranks.indexOf(code.chopped(1)));
    if (suit < 0 || rank < 0)
        return {};
    return QString::number(suit * 13 + rank + 1);
}

QList<PegMeeting> pegMeetings(PegSystem system, const PegRecall &recall)
{
    QList<PegMeeting> meetings;
    const int size = int(std::min(recall.items.size(), recall.outcomes.size()));
    int lastAnswer = -1;
    for (int i = 0; i < size; ++i) {
        if (recall.outcomes.at(i) != QLatin1Char('-'))
            lastAnswer = i;
    }
    const int width = infoOf(system).itemsPerPeg;
    const bool timed = recall.itemMs.size() >= size;
    int rowStart = 0;
    for (const int rowSize : recall.rows) {
        const int rowEnd = std::min(rowStart + rowSize, size);
        bool answered = false;
        for (int i = rowStart; i < rowEnd; ++i)
            answered = answered || recall.outcomes.at(i) != QLatin1Char('-');
        // A peg starts at the row's first item; a short rest at the row's end is no peg.
        for (int first = rowStart; answered && first + width <= rowEnd && first <= lastAnswer;
             first += width) {
            QString item;
            bool missed = false;
            double ms = 0;
            for (int i = first; i < first + width; ++i) {
                item += recall.items.at(i);
                missed = missed || recall.outcomes.at(i) != QLatin1Char('R');
                if (timed)
                    ms += recall.itemMs.at(i);
            }
            const QString peg = pegIdOf(system, item);
            if (peg.isEmpty())
                continue;
            meetings.append(
                {peg, missed, timed ? std::optional<double>(ms / 1000.0) : std::nullopt});
        }
        rowStart += rowSize;
        if (rowStart >= size)
            break;
    }
    return meetings;
}

QList<PegTally> tallyPegs(const QList<PegMeeting> &meetings)
{
    QList<PegTally> tallies;
    QHash<QString, qsizetype> at;
    for (const PegMeeting &meeting : meetings) {
        auto found = at.constFind(meeting.peg);
        if (found == at.constEnd()) {
            found = at.insert(meeting.peg, tallies.size());
            tallies.append({meeting.peg});
        }
        PegTally &tally = tallies[*found];
        ++tally.met;
        tally.missed += meeting.missed ? 1 : 0;
        if (meeting.seconds) {
            tally.seconds += *meeting.seconds;
            ++tally.timed;
        }
    }
    return tallies;
}

std::optional<PegRunTallies> pegRunTallies(const QString &exercise, const PegRecall &recall)
{
    const std::optional<PegSystem> system = pegSystemOfExercise(exercise);
    if (!system)
        return std::nullopt;
    PegRunTallies run{*system, tallyPegs(pegMeetings(*system, recall))};
    if (run.tallies.isEmpty())
        return std::nullopt;
    return run;
}

QList<double> itemShares(const QList<int> &starts, const QList<int> &splitMs, int itemCount)
{
    if (starts.isEmpty() || starts.size() != splitMs.size() || itemCount <= 0)
        return {};
    QList<double> shares(itemCount, 0.0);
    for (qsizetype g = 0; g < starts.size(); ++g) {
        const int first = std::max(0, starts.at(g));
        const int end = g + 1 < starts.size() ? std::min(starts.at(g + 1), itemCount) : itemCount;
        if (first >= end)
            continue;
        const double share = double(splitMs.at(g)) / double(end - first);
        for (int i = first; i < end; ++i)
            shares[i] = share;
    }
    return shares;
}

} // namespace lumivo::results
