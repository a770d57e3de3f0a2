#pragma once

#include "audio/clip.h"

#include <functional>
#include <vector>

namespace lumivo::audio {

// Sums the clips that sound at once into one stream of samples, block by block, as the
// output asks for them. No Qt objects, no threads: the caller serialises.
//
// The stream has its own timeline: the first frame handed out is placed at the time of the
// first mix() call, and each frame after it 1/44100 s later. A clip due at time t starts at
// the frame of t on that timeline, so start times are exact whatever the block size. When the
// output falls behind (it asks for a frame whose time has already passed, as after an
// underrun), the timeline is set again to the time of that request; a clip whose frame has
// already been handed out starts at the first frame of the next block.
class AudioMixer
{
public:
    // A clip starting: its due time and the stream time of its first frame.
    struct Start
    {
        QString assetPath;
        qint64 dueMs = 0;
        double streamMs = 0;   // when the first frame sounds, on the stream timeline
        qint64 handedAtMs = 0; // when the block holding it was handed to the output
    };

    // Plays `clip` from its beginning at `dueMs`; `owner` groups voices for cancel().
    void schedule(ClipPtr clip, qint64 dueMs, quint64 owner = 0);

    // Drops the voices of `owner`: all of them, or only those that have not started yet.
    void cancel(quint64 owner, bool startedToo = true);

    // Writes `frames` mixed frames to `out`; `nowMs` is the time of the request.
    void mix(qint16 *out, qint64 frames, qint64 nowMs);

    int voiceCount() const { return int(m_voices.size()); }
    int sounding() const;
    // The stream time of the next frame to be handed out (the time of the first request
    // before any).
    double nextFrameMs() const;

    void setStartObserver(std::function<void(const Start &)> observer)
    {
        m_onStart = std::move(observer);
    }

private:
    struct Voice
    {
        ClipPtr clip;
        qint64 dueMs = 0;
        quint64 owner = 0;
        qint64 position = -1; // frames played; -1 until it starts
    };

    qint64 frameAt(qint64 ms) const;

    std::vector<Voice> m_voices;
    std::vector<qint32> m_sum;
    qint64 m_nextFrame = 0;
    qint64 m_anchorFrame = 0;
    double m_anchorMs = 0;
    bool m_anchored = false;
    std::function<void(const Start &)> m_onStart;
};

} // namespace lumivo::audio
