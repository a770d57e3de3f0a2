#pragma once

#include "audio/audio_player.h"
#include "audio/monotonic_clock.h"

#include <QList>

namespace lumivo::audio {

// A player for tests: remembers what was asked and when, by an injected clock; plays nothing.
class RecordingAudioPlayer final : public AudioPlayer
{
public:
    struct Request
    {
        QString assetPath;
        qint64 askedAtMs = 0;
        qint64 dueMs = 0;
        bool operator==(const Request &) const = default;
    };

    explicit RecordingAudioPlayer(const MonotonicClock &clock) : m_clock(clock) {}

    qint64 nowMs() const override { return m_clock.nowMs(); }
    void preload(const QStringList &assetPaths) override { m_preloaded += assetPaths; }
    void playAt(const QString &assetPath, qint64 dueMs) override;
    void stopAll() override;
    void dropScheduled() override { m_drops.append(m_clock.nowMs()); }
    bool isAvailable() const override { return m_available; }

    void setAvailable(bool available) { m_available = available; }

    // Every play asked for, in order, including those a later stopAll() dropped.
    const QList<Request> &requests() const { return m_requests; }
    // The asset paths of the plays, in order.
    QStringList played() const;
    const QStringList &preloaded() const { return m_preloaded; }
    // The clock's time of each stopAll().
    const QList<qint64> &stops() const { return m_stops; }
    // The clock's time of each dropScheduled().
    const QList<qint64> &drops() const { return m_drops; }
    void clear();

private:
    const MonotonicClock &m_clock;
    QList<Request> m_requests;
    QStringList m_preloaded;
    QList<qint64> m_stops;
    QList<qint64> m_drops;
    bool m_available = true;
};

} // namespace lumivo::audio
