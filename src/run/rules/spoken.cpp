#include "spoken.h"

#include "run_settings.h"

namespace lumivo::run::rules {

QString digitClip(int digit, const QString &voice)
{
    if (digit < 0 || digit > 9)
        return {};
    const QLatin1String who
        = voice == QLatin1String("male") ? QLatin1String("man") : QLatin1String("woman");
    return QStringLiteral("/sounds/") + QString::number(digit) + who + QStringLiteral(".mp3");
}

QString leadInClip(int step)
{
    if (step < 0 || step >= kLeadInLetters)
        return {};
    return QStringLiteral("/sounds/") + QChar(u'a' + step) + QStringLiteral("man.mp3");
}

QString leadInText(int step)
{
    if (step < 0 || step >= kLeadInLetters)
        return {};
    return QString(QChar(u'A' + step));
}

int spokenSpeedMs(const QJsonObject &settings)
{
    const std::optional<double> n = readNumber(settings.value(QStringLiteral("speed")));
    if (!n || *n < 1 || *n > 3.6e6)
        return kDefaultSpeedMs;
    return int(*n);
}

qint64 digitSoundsAtMs(int k, int speedMs)
{
    return qint64(k) * speedMs;
}

qint64 playbackLengthMs(int amount, int speedMs)
{
    return (qint64(std::max(0, amount)) + 1) * speedMs;
}

qint64 shownPlaybackLimitMs(int amount, int speedMs)
{
    return qint64(std::max(0, amount)) * speedMs;
}

SpokenPlayback::SpokenPlayback(QList<int> digits, int speedMs, QString voice, const RunClock &clock)
    : m_digits(std::move(digits))
    , m_speedMs(speedMs > 0 ? speedMs : kDefaultSpeedMs)
    , m_voice(std::move(voice))
    , m_clock(clock)
{}

void SpokenPlayback::start()
{
    if (!m_start && !m_ended)
        m_start = m_clock.nowMs();
}

SpokenPlayback::Step SpokenPlayback::poll()
{
    Step step;
    if (!m_start || m_ended) {
        step.ended = m_ended;
        return step;
    }
    // Steps keep to the schedule from the start, so a late poll does not shift later digits.
    const qint64 elapsed = m_clock.nowMs() - *m_start;
    while (m_played < m_digits.size() && elapsed >= digitSoundsAtMs(m_played + 1, m_speedMs)) {
        const QString clip = digitClip(m_digits.at(m_played), m_voice);
        if (!clip.isEmpty())
            step.clips.append(clip);
        ++m_played;
    }
    if (elapsed >= playbackLengthMs(int(m_digits.size()), m_speedMs))
        m_ended = true;
    step.ended = m_ended;
    return step;
}

std::optional<qint64> SpokenPlayback::nextDueMs() const
{
    if (!m_start || m_ended)
        return std::nullopt;
    return *m_start + digitSoundsAtMs(m_played + 1, m_speedMs);
}

std::optional<SpokenPlayback::Sound> SpokenPlayback::soundOf(int index) const
{
    if (!m_start || index < 0 || index >= m_digits.size())
        return std::nullopt;
    return Sound{digitClip(m_digits.at(index), m_voice),
                 *m_start + digitSoundsAtMs(index + 1, m_speedMs)};
}

} // namespace lumivo::run::rules
