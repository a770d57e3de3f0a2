#pragma once

#include "audio/audio_mixer.h"
#include "audio/monotonic_clock.h"

#include <QObject>

#include <functional>

class QIODevice;

namespace lumivo::audio {

class MixerSource;

// The one audio output of the process: a mixer that the sink pulls blocks from. Opened when
// the first sound is asked for, never at start-up, and then kept; the players of the pages
// schedule their clips into it, so a clip still sounding when its page closes plays to its
// end.
class SoundOutput : public QObject
{
    Q_OBJECT
public:
    // Starts pulling from `source` and returns an empty text, or returns why it cannot. A
    // later failure is reported through fail().
    using SinkOpener = std::function<QString(QIODevice *source, SoundOutput *output)>;

    SoundOutput(const MonotonicClock &clock, SinkOpener opener, QObject *parent = nullptr);
    ~SoundOutput() override;

    // The process's output on the default device; made on first use, kept until the
    // application object goes.
    static SoundOutput *shared();
    // Opens the default output device (with the media backend's sink).
    static SinkOpener deviceSink();

    // Whether the machine has an output device now, without opening it.
    static bool hasDevice();

    // Opens the output on the first call. After a failure it tries again, so that a device
    // plugged in since is found; false while it fails (see failure()).
    bool open();
    bool hasFailed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

    qint64 nowMs() const { return m_clock.nowMs(); }
    // A fresh owner tag for the voices of one player.
    quint64 newOwner() { return ++m_lastOwner; }

    void schedule(ClipPtr clip, qint64 dueMs, quint64 owner);
    void cancel(quint64 owner, bool startedToo);
    int voiceCount() const;

    // Called with every clip the mixer starts (on the thread that pulls).
    void setStartObserver(std::function<void(const AudioMixer::Start &)> observer);

    // What the sink pulls from (tests pull from it by hand).
    QIODevice *source() const;

    // Closes the device; the next open() opens it again. What was scheduled stays.
    void close();

    // Gives up the output: silence from now on, for everyone.
    void fail(const QString &reason);

Q_SIGNALS:
    void failed(const QString &reason);

private:
    const MonotonicClock &m_clock;
    SinkOpener m_opener;
    MixerSource *m_source = nullptr;
    bool m_opened = false;
    QString m_failure;
    quint64 m_lastOwner = 0;
};

} // namespace lumivo::audio
