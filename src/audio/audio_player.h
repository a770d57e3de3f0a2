#pragma once

#include <QString>
#include <QStringList>

namespace lumivo::audio {

// Plays the sound clips carried with the program, addressed by asset path
// ("/sounds/3man.mp3"). Clips overlap: one started while another sounds plays over it.
// Nothing here waits for a clip; without sound every call is a no-op.
class AudioPlayer
{
public:
    virtual ~AudioPlayer() = default;

    // The player's clock, in milliseconds; due times of playAt() are on it.
    virtual qint64 nowMs() const = 0;

    // Gets the clips ready so that the first play of each starts on time. A page that will
    // need sound calls this when it opens; nothing is loaded before someone asks.
    virtual void preload(const QStringList &assetPaths) = 0;

    // Starts the clip now.
    void play(const QString &assetPath) { playAt(assetPath, nowMs()); }

    // Starts the clip at `dueMs` on nowMs()'s clock, to the sample. A due time already past
    // starts at once. Scheduling ahead (by the length of a step, or at least ~200 ms) is what
    // makes start times exact: the output is fed in blocks ahead of what is heard.
    virtual void playAt(const QString &assetPath, qint64 dueMs) = 0;

    // Silences what this player started and drops what it scheduled.
    virtual void stopAll() = 0;

    // Drops what it scheduled that has not started; clips already sounding play to their end.
    virtual void dropScheduled() = 0;

    // False when there is no sound: no output device, or the output or a clip failed.
    virtual bool isAvailable() const = 0;
};

} // namespace lumivo::audio
