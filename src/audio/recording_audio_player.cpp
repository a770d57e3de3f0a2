#include "audio/recording_audio_player.h"

namespace lumivo::audio {

void RecordingAudioPlayer::playAt(const QString &assetPath, qint64 dueMs)
{
    m_requests.append({assetPath, m_clock.nowMs(), dueMs});
}

void RecordingAudioPlayer::stopAll()
{
    m_stops.append(m_clock.nowMs());
}

QStringList RecordingAudioPlayer::played() const
{
    QStringList paths;
    for (const Request &request : m_requests)
        paths.append(request.assetPath);
    return paths;
}

void RecordingAudioPlayer::clear()
{
    m_requests.clear();
    m_preloaded.clear();
    m_stops.clear();
    m_drops.clear();
}

} // namespace lumivo::audio
