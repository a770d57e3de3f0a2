#include "audio/mixing_audio_player.h"

#include "audio/clip_bank.h"
#include "audio/sound_output.h"

#include <QLoggingCategory>

namespace lumivo::audio {

Q_LOGGING_CATEGORY(lcAudio, "lumivo.audio")

MixingAudioPlayer::MixingAudioPlayer(const MonotonicClock &clock, QObject *parent)
    : MixingAudioPlayer(clock, nullptr, nullptr, parent)
{}

MixingAudioPlayer::MixingAudioPlayer(const MonotonicClock &clock,
                                     ClipBank *bank,
                                     SoundOutput *output,
                                     QObject *parent)
    : QObject(parent), m_clock(clock), m_bank(bank), m_output(output)
{}

MixingAudioPlayer::~MixingAudioPlayer()
{
    dropScheduled();
}

bool MixingAudioPlayer::start()
{
    if (!m_failure.isEmpty())
        return false;
    if (m_started)
        return true;
    m_started = true;
    if (!m_bank)
        m_bank = ClipBank::shared();
    if (!m_output)
        m_output = SoundOutput::shared();
    connect(m_bank, &ClipBank::clipReady, this, &MixingAudioPlayer::clipReady);
    connect(m_bank, &ClipBank::clipFailed, this, [this](const QString &path, const QString &error) {
        // The bank is shared: only the clips this player asked for concern it.
        if (m_asked.contains(path))
            fail(QStringLiteral("the clip %1 cannot be decoded (%2)").arg(path, error));
    });
    connect(m_output, &SoundOutput::failed, this, &MixingAudioPlayer::fail);
    m_owner = m_output->newOwner();
    if (!m_output->open()) {
        fail(m_output->failure());
        return false;
    }
    return true;
}

void MixingAudioPlayer::fail(const QString &reason)
{
    if (!m_failure.isEmpty())
        return;
    m_failure = reason;
    qCWarning(lcAudio).noquote() << "No sound:" << reason;
    m_waiting.clear();
    if (m_output)
        m_output->cancel(m_owner, true);
}

void MixingAudioPlayer::preload(const QStringList &assetPaths)
{
    if (!start())
        return;
    for (const QString &path : assetPaths)
        m_asked.insert(path);
    m_bank->request(assetPaths);
    for (const QString &path : assetPaths) {
        if (m_bank->state(path) == ClipBank::State::Failed) {
            fail(QStringLiteral("the clip %1 cannot be decoded (%2)")
                     .arg(path, m_bank->error(path)));
            return;
        }
    }
}

void MixingAudioPlayer::playAt(const QString &assetPath, qint64 dueMs)
{
    if (!start())
        return;
    // Move the due time from the caller's clock to the output's.
    const qint64 outputDueMs = dueMs - m_clock.nowMs() + m_output->nowMs();
    switch (m_bank->state(assetPath)) {
    case ClipBank::State::Ready:
        m_output->schedule(m_bank->clip(assetPath), outputDueMs, m_owner);
        return;
    case ClipBank::State::Failed:
        fail(QStringLiteral("the clip %1 cannot be decoded (%2)")
                 .arg(assetPath, m_bank->error(assetPath)));
        return;
    case ClipBank::State::Absent:
    case ClipBank::State::Decoding:
        m_asked.insert(assetPath);
        m_waiting.append({assetPath, outputDueMs});
        m_bank->request(assetPath);
        return;
    }
}

void MixingAudioPlayer::clipReady(const QString &assetPath)
{
    const qint64 now = m_output->nowMs();
    for (qsizetype i = 0; i < m_waiting.size();) {
        if (m_waiting[i].assetPath != assetPath) {
            ++i;
            continue;
        }
        const Waiting waiting = m_waiting.takeAt(i);
        if (now - waiting.dueMs <= kLateStartMs)
            m_output->schedule(m_bank->clip(assetPath), waiting.dueMs, m_owner);
        else
            qCDebug(lcAudio).noquote() << "Skipped" << assetPath << "decoded" << now - waiting.dueMs
                                       << "ms after its time";
    }
}

void MixingAudioPlayer::stopAll()
{
    m_waiting.clear();
    if (m_started && m_output)
        m_output->cancel(m_owner, true);
}

void MixingAudioPlayer::dropScheduled()
{
    m_waiting.clear();
    if (m_started && m_output)
        m_output->cancel(m_owner, false);
}

bool MixingAudioPlayer::isAvailable() const
{
    if (!m_failure.isEmpty())
        return false;
    if (m_started)
        return true;
    // Not started yet: whether there is a device to open, without opening it.
    return m_output ? true : SoundOutput::hasDevice();
}

} // namespace lumivo::audio
