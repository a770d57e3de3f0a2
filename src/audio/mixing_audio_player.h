#pragma once

#include "audio/audio_player.h"
#include "audio/monotonic_clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace lumivo::audio {

class ClipBank;
class SoundOutput;

// The player of the program: clips from the shared bank, mixed into the shared output.
//
// Making one costs nothing; the output opens and clips decode on the first preload() or
// play. A clip asked for before it is decoded starts once it is, at its due time if that is
// still ahead, late by at most kLateStartMs; later than that it is skipped (a digit heard
// out of its place would mislead more than a missing one).
//
// Without sound (no output device, no decoder for the clips, a clip that fails to decode, an
// output that stops with an error) the player logs one warning, reports !isAvailable() and
// ignores every later call.
class MixingAudioPlayer final : public QObject, public AudioPlayer
{
    Q_OBJECT
public:
    static constexpr qint64 kLateStartMs = 100;

    // `clock` is the caller's timeline for due times; null bank and output mean the shared ones.
    explicit MixingAudioPlayer(const MonotonicClock &clock, QObject *parent = nullptr);
    MixingAudioPlayer(const MonotonicClock &clock,
                      ClipBank *bank,
                      SoundOutput *output,
                      QObject *parent = nullptr);
    // Drops the clips it scheduled that have not started; those sounding play to their end.
    ~MixingAudioPlayer() override;

    qint64 nowMs() const override { return m_clock.nowMs(); }
    void preload(const QStringList &assetPaths) override;
    void playAt(const QString &assetPath, qint64 dueMs) override;
    void stopAll() override;
    void dropScheduled() override;
    bool isAvailable() const override;

    // Why there is no sound; empty while there is.
    QString failure() const { return m_failure; }
    // Plays waiting for their clip to be decoded.
    int waiting() const { return int(m_waiting.size()); }

private:
    struct Waiting
    {
        QString assetPath;
        qint64 dueMs = 0; // on the output's timeline
    };

    bool start();
    void fail(const QString &reason);
    void clipReady(const QString &assetPath);

    const MonotonicClock &m_clock;
    QPointer<ClipBank> m_bank;
    QPointer<SoundOutput> m_output;
    quint64 m_owner = 0;
    bool m_started = false;
    QString m_failure;
    QList<Waiting> m_waiting;
    QSet<QString> m_asked;
};

} // namespace lumivo::audio
