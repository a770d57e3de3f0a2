#pragma once

// Spoken numbers: the clip of each digit in the chosen voice, the A-B-C lead-in clips, and
// the playback schedule (digit k sounds k × speed after memorisation starts; memorisation
// ends one interval after the last digit).

#include "run_clock.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivo::run::rules {

inline const QString kTickClip = QStringLiteral("/sounds/bulk.mp3");
inline constexpr int kDefaultSpeedMs = 1000;

// "/sounds/<digit>man.mp3" for the male voice, the woman clips for any other; empty for a
// value that is not a digit, which plays nothing.
QString digitClip(int digit, const QString &voice);
// The lead-in letters, always the male voice: 0 → "/sounds/aman.mp3" … 2 → "cman".
QString leadInClip(int step);
QString leadInText(int step);
inline constexpr int kLeadInLetters = 3;

// `speed` read as a number even when stored as text; a value that is not a positive number
// falls back to one second, so the playback always moves on.
int spokenSpeedMs(const QJsonObject &settings);

qint64 digitSoundsAtMs(int k, int speedMs);           // k from 1
qint64 playbackLengthMs(int amount, int speedMs);     // (amount + 1) × speed
qint64 shownPlaybackLimitMs(int amount, int speedMs); // amount × speed, for the result board

// The playback of one run, driven by the run's clock: the view polls it when the next step
// is due (or on any timer) and plays what comes back.
class SpokenPlayback
{
public:
    SpokenPlayback(QList<int> digits, int speedMs, QString voice, const RunClock &clock);

    void start();
    struct Step
    {
        QStringList clips; // in order; more than one only when the poll came late
        bool ended = false;
    };
    Step poll();
    // Ending early ("Finish", a confirmed Enter, leaving) drops the pending step.
    void stop() { m_ended = true; }

    bool ended() const { return m_ended; }
    // The cell of the digit played last (filled in the primary colour); -1 before the first.
    int lastPlayed() const { return m_played - 1; }
    std::optional<qint64> nextDueMs() const;

    // Digits can be scheduled ahead of their time: the clip of the digit at `index` (from 0)
    // and when it sounds; nullopt before start() and past the last digit.
    struct Sound
    {
        QString clip;
        qint64 dueMs = 0;
    };
    std::optional<Sound> soundOf(int index) const;
    int played() const { return m_played; }

private:
    QList<int> m_digits;
    int m_speedMs;
    QString m_voice;
    const RunClock &m_clock;
    std::optional<qint64> m_start;
    int m_played = 0;
    bool m_ended = false;
};

} // namespace lumivo::run::rules
