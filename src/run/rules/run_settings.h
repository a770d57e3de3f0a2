#pragma once

// How the run reads the settings record it is given: numbers that may arrive as text, the
// minute rule of given times, the highlight group and separation-line choices, the level
// type. Anything unreadable falls back to "off" rather than failing the run.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace lumivo::run::rules {

// A number, or a text that reads whole as one ("1.5"); nullopt otherwise (and for NaN or
// infinities, which no setting means).
std::optional<double> readNumber(const QJsonValue &value);

// A given time in milliseconds: above 0 and below 60000 it is a count of minutes, any other
// number is milliseconds, anything that is not a number is 0.
qint64 minuteRule(const QJsonValue &givenTime);
inline constexpr qint64 kMinuteMs = 60000;

// `timer`: only a true boolean turns the clocks on.
bool timerOn(const QJsonObject &settings);

enum class LevelType { Student, Player, School };
// "student", "player", "school"; anything else is free play, which records no level.
LevelType levelTypeOf(const QJsonValue &value);

// `highlightCount`: none, a fixed size, or one of the two patterns.
struct HighlightCount
{
    enum class Kind { None, Fixed, SixSixFour, ThreeThreeTwoTwo };
    Kind kind = Kind::None;
    int size = 0; // Fixed only

    static HighlightCount fromSetting(const QJsonValue &value);
    static HighlightCount fixed(int n) { return n > 0 ? HighlightCount{Kind::Fixed, n} : none(); }
    static HighlightCount none() { return {}; }
    static HighlightCount sixSixFour() { return {Kind::SixSixFour, 0}; }
    static HighlightCount threeThreeTwoTwo() { return {Kind::ThreeThreeTwoTwo, 0}; }

    bool isOn() const { return kind != Kind::None; }
    bool operator==(const HighlightCount &) const = default;
};

// `line`: where digit grids draw their dashed separation lines.
struct LineRule
{
    enum class Kind { None, Threes, AfterSixth, SixSixFour, Every };
    Kind kind = Kind::None;
    int every = 0; // Every only

    static LineRule fromSetting(const QJsonValue &value);

    // Whether a line follows the cell at `index` in a grid with rows of `rowLength`.
    bool lineAfter(int index, int rowLength) const;
};

inline const QString kSixSixFour = QStringLiteral("6x6..4");
inline const QString kThreeThreeTwoTwo = QStringLiteral("3,3..2,2");

} // namespace lumivo::run::rules
