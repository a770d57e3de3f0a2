#pragma once

#include "audio/clip.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

namespace lumivo::audio {

// The decoded clips of the process. Each clip is decoded once, when someone first asks for
// it, and kept: a second request (also while the first decoding runs) waits for the same
// result. Decoding runs asynchronously, a few clips at a time; one that has not finished
// within the time limit counts as failed, and a failed clip stays failed.
class ClipBank : public QObject
{
    Q_OBJECT
public:
    enum class State { Absent, Decoding, Ready, Failed };

    // Reports the end of one decoding: a clip, or an error text.
    using Done = std::function<void(ClipPtr clip, const QString &error)>;
    // Starts decoding the clip at an asset path and calls `done` once, later or at once.
    // Whatever it creates must be a child of `job`: deleting `job` abandons the decoding.
    using Decoder = std::function<void(const QString &assetPath, QObject *job, Done done)>;

    explicit ClipBank(Decoder decoder, QObject *parent = nullptr);

    // The process's bank, with the real decoder; made on first use and kept until the
    // application object goes.
    static ClipBank *shared();

    // Decodes from the program's resources with the platform's decoder, to the mixing format.
    static Decoder resourceDecoder();

    // Starts decoding the clips not asked for before.
    void request(const QStringList &assetPaths);
    void request(const QString &assetPath) { request(QStringList{assetPath}); }

    State state(const QString &assetPath) const;
    ClipPtr clip(const QString &assetPath) const; // null unless Ready
    QString error(const QString &assetPath) const;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setMaxParallel(int count) { m_maxParallel = qMax(1, count); }

Q_SIGNALS:
    void clipReady(const QString &assetPath);
    void clipFailed(const QString &assetPath, const QString &error);

private:
    struct Entry
    {
        State state = State::Absent;
        ClipPtr clip;
        QString error;
    };

    void startQueued();
    void finish(const QString &assetPath, QObject *job, ClipPtr clip, const QString &error);

    Decoder m_decoder;
    QHash<QString, Entry> m_entries;
    QStringList m_queue;
    int m_running = 0;
    int m_maxParallel = 4;
    int m_timeoutMs = 10000;
};

// Picks the media backend before the first multimedia object exists, unless the environment
// chose one: the default may be a backend that crashes without a sound device.
void selectMediaBackend();

} // namespace lumivo::audio
