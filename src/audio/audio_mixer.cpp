#include "audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace lumivo::audio {

namespace {
// How far the stream may lag behind the clock before it is set again: the clock's own
// millisecond steps must not count as lag.
constexpr double kResyncSlackMs = 2.0;
} // namespace

void AudioMixer::schedule(ClipPtr clip, qint64 dueMs, quint64 owner)
{
    if (!clip || clip->samples.empty())
        return;
    m_voices.push_back({std::move(clip), dueMs, owner, -1});
}

void AudioMixer::cancel(quint64 owner, bool startedToo)
{
    std::erase_if(m_voices, [&](const Voice &voice) {
        return voice.owner == owner && (startedToo || voice.position < 0);
    });
}

int AudioMixer::sounding() const
{
    return int(std::count_if(m_voices.begin(), m_voices.end(),
                             [](const Voice &voice) { return voice.position >= 0; }));
}

double AudioMixer::nextFrameMs() const
{
    if (!m_anchored)
        return 0;
    return m_anchorMs + double(m_nextFrame - m_anchorFrame) * 1000.0 / kMixSampleRate;
}

qint64 AudioMixer::frameAt(qint64 ms) const
{
    return m_anchorFrame + qint64(std::llround((double(ms) - m_anchorMs) * kMixSampleRate / 1000.0));
}

void AudioMixer::mix(qint16 *out, qint64 frames, qint64 nowMs)
{
    if (frames <= 0)
        return;
    if (!m_anchored || nextFrameMs() < double(nowMs) - kResyncSlackMs) {
        m_anchored = true;
        m_anchorFrame = m_nextFrame;
        m_anchorMs = double(nowMs);
    }

    const qint64 first = m_nextFrame;
    const qint64 end = first + frames;
    m_sum.assign(size_t(frames), 0);

    for (Voice &voice : m_voices) {
        qint64 offset = 0;
        if (voice.position < 0) {
            const qint64 startFrame = std::max(frameAt(voice.dueMs), first);
            if (startFrame >= end)
                continue;
            offset = startFrame - first;
            voice.position = 0;
            if (m_onStart) {
                const double streamMs = m_anchorMs
                                        + double(startFrame - m_anchorFrame) * 1000.0
                                              / kMixSampleRate;
                m_onStart({voice.clip->assetPath, voice.dueMs, streamMs, nowMs});
            }
        }
        const qint64 count = std::min(frames - offset, voice.clip->frames() - voice.position);
        const qint16 *source = voice.clip->samples.data() + voice.position;
        qint32 *target = m_sum.data() + offset;
        for (qint64 i = 0; i < count; ++i)
            target[i] += source[i];
        voice.position += count;
    }
    std::erase_if(m_voices, [](const Voice &voice) {
        return voice.position >= voice.clip->frames();
    });

    for (qint64 i = 0; i < frames; ++i)
        out[i] = qint16(std::clamp<qint32>(m_sum[size_t(i)], -32768, 32767));
    m_nextFrame = end;
}

} // namespace lumivo::audio
