#include "audio/sound_output.h"

#include "audio/clip_bank.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>

#include <utility>

namespace lumivo::audio {

namespace {

// Sinks still open when the application quits are stopped and closed first: the backend's
// device service is gone by the time the application's children are deleted, and a sink that
// is still pulling then crashes.
QList<QPointer<QAudioSink>> &openSinks()
{
    static QList<QPointer<QAudioSink>> sinks;
    return sinks;
}

void closeSink(QAudioSink *sink)
{
    sink->stop();
    delete sink;
}

void closeOpenSinks()
{
    const QList<QPointer<QAudioSink>> sinks = std::exchange(openSinks(), {});
    for (const QPointer<QAudioSink> &sink : sinks) {
        if (sink)
            closeSink(sink);
    }
}

} // namespace

// The mixer as a device the sink reads from: every read is a block of mixed samples.
class MixerSource final : public QIODevice
{
public:
    explicit MixerSource(const MonotonicClock &clock) : m_clock(clock)
    {
        // Unbuffered: each read mixes exactly what is asked for, at the time it is asked.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    // Always data: silence between clips keeps the output running.
    qint64 bytesAvailable() const override { return kBlockBytes + QIODevice::bytesAvailable(); }

    template<typename F>
    auto withMixer(F &&f)
    {
        QMutexLocker lock(&m_mutex);
        return f(m_mixer);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 frames = maxSize / qint64(sizeof(qint16));
        QMutexLocker lock(&m_mutex);
        m_mixer.mix(reinterpret_cast<qint16 *>(data), frames, m_clock.nowMs());
        return frames * qint64(sizeof(qint16));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    static constexpr qint64 kBlockBytes = 16384;
    const MonotonicClock &m_clock;
    QMutex m_mutex;
    AudioMixer m_mixer;
};

SoundOutput::SoundOutput(const MonotonicClock &clock, SinkOpener opener, QObject *parent)
    : QObject(parent), m_clock(clock), m_opener(std::move(opener)), m_source(new MixerSource(clock))
{
    m_source->setParent(this);
}

SoundOutput::~SoundOutput() = default;

SoundOutput *SoundOutput::shared()
{
    static const SteadyClock clock;
    static QPointer<SoundOutput> output;
    if (!output)
        output = new SoundOutput(clock, deviceSink(), QCoreApplication::instance());
    return output;
}

SoundOutput::SinkOpener SoundOutput::deviceSink()
{
    return [](QIODevice *source, SoundOutput *output) -> QString {
        selectMediaBackend();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return QStringLiteral("no audio output device");
        QAudioFormat format;
        format.setSampleRate(kMixSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return QStringLiteral("the output device \"%1\" takes no 44.1 kHz mono 16-bit sound")
                .arg(device.description());
        auto *sink = new QAudioSink(device, format, output);
        QObject::connect(
            sink, &QAudioSink::stateChanged, output, [sink, output](QAudio::State state) {
                // An underrun only means the sink waited for data; anything else stopped it.
                if (state == QAudio::StoppedState && sink->error() != QAudio::NoError
                    && sink->error() != QAudio::UnderrunError)
                    output->fail(
                        QStringLiteral("the output stopped (error %1)").arg(int(sink->error())));
            });
        sink->start(source);
        // Closed on quitting, or by a post routine where the event loop never ran (registered
        // after the backend started, so it runs before the backend's own clean-up). Closing
        // twice is harmless.
        if (openSinks().isEmpty()) {
            qAddPostRoutine(closeOpenSinks);
            QObject::connect(
                QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &closeOpenSinks);
        }
        openSinks().append(sink);
        if (sink->state() == QAudio::StoppedState || sink->error() == QAudio::OpenError
            || sink->error() == QAudio::FatalError) {
            const int error = int(sink->error());
            sink->deleteLater();
            return QStringLiteral("the output device \"%1\" did not open (error %2)")
                .arg(device.description())
                .arg(error);
        }
        return {};
    };
}

bool SoundOutput::hasDevice()
{
    selectMediaBackend();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool SoundOutput::open()
{
    if (m_opened && !hasFailed())
        return true;
    if (hasFailed()) {
        // The stopped sink goes; what was scheduled went with the failure.
        close();
        m_failure.clear();
    }
    m_opened = true;
    const QString error = m_opener(m_source, this);
    if (!error.isEmpty())
        fail(error);
    return !hasFailed();
}

void SoundOutput::schedule(ClipPtr clip, qint64 dueMs, quint64 owner)
{
    if (hasFailed())
        return;
    m_source->withMixer([&](AudioMixer &mixer) { mixer.schedule(std::move(clip), dueMs, owner); });
}

void SoundOutput::cancel(quint64 owner, bool startedToo)
{
    m_source->withMixer([&](AudioMixer &mixer) { mixer.cancel(owner, startedToo); });
}

int SoundOutput::voiceCount() const
{
    return m_source->withMixer([](AudioMixer &mixer) { return mixer.voiceCount(); });
}

void SoundOutput::setStartObserver(std::function<void(const AudioMixer::Start &)> observer)
{
    m_source->withMixer([&](AudioMixer &mixer) { mixer.setStartObserver(std::move(observer)); });
}

QIODevice *SoundOutput::source() const
{
    return m_source;
}

void SoundOutput::close()
{
    for (QAudioSink *sink : findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly)) {
        openSinks().removeAll(sink);
        closeSink(sink);
    }
    m_opened = false;
}

void SoundOutput::fail(const QString &reason)
{
    if (hasFailed())
        return;
    m_failure = reason.isEmpty() ? QStringLiteral("the output failed") : reason;
    // The sink stops pulling once its device is gone; it is deleted with this object.
    for (QAudioSink *sink : findChildren<QAudioSink *>(Qt::FindDirectChildrenOnly))
        sink->stop();
    m_source->withMixer([](AudioMixer &mixer) { mixer = AudioMixer(); });
    Q_EMIT failed(m_failure);
}

} // namespace lumivo::audio
