#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace lumivo::audio {

// Everything is decoded to and mixed in one format: 44.1 kHz, mono, signed 16-bit. The clips
// are mono speech; one format means mixing is a plain sum.
inline constexpr int kMixSampleRate = 44100;

// One decoded clip, shared read-only by the bank and the voices that play it.
struct Clip
{
    QString assetPath;
    std::vector<qint16> samples;

    qint64 frames() const { return qint64(samples.size()); }
    qint64 durationMs() const { return frames() * 1000 / kMixSampleRate; }
};

using ClipPtr = std::shared_ptr<const Clip>;

} // namespace lumivo::audio
