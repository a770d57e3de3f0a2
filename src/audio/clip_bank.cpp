#include "audio/clip_bank.h"

#include "ui/assets.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace lumivo::audio {

namespace {

QAudioFormat mixFormat()
{
    QAudioFormat format;
    format.setSampleRate(kMixSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void decodeResource(const QString &assetPath, QObject *job, const ClipBank::Done &done)
{
    selectMediaBackend();
    // The platform decoder takes no "qrc:" addresses: it reads the resource as a device.
    auto *file = new QFile(ui::resourcePath(assetPath), job);
    if (!file->open(QIODevice::ReadOnly)) {
        done(nullptr, QStringLiteral("no such clip"));
        return;
    }
    auto *decoder = new QAudioDecoder(job);
    decoder->setAudioFormat(mixFormat());
    decoder->setSourceDevice(file);

    struct Progress
    {
        std::shared_ptr<Clip> clip = std::make_shared<Clip>();
        bool reported = false;
        QString error;
    };
    auto progress = std::make_shared<Progress>();
    progress->clip->assetPath = assetPath;
    auto report = [progress, done](const QString &error) {
        if (progress->reported)
            return;
        progress->reported = true;
        if (!error.isEmpty())
            done(nullptr, error);
        else if (progress->clip->samples.empty())
            done(nullptr, QStringLiteral("no samples decoded"));
        else
            done(progress->clip, {});
    };

    QObject::connect(decoder, &QAudioDecoder::bufferReady, decoder, [decoder, progress, report] {
        const QAudioBuffer buffer = decoder->read();
        if (progress->reported || !buffer.isValid())
            return;
        const QAudioFormat format = buffer.format();
        if (format.sampleRate() != kMixSampleRate || format.channelCount() != 1
            || format.sampleFormat() != QAudioFormat::Int16) {
            decoder->stop();
            report(QStringLiteral("decoder gave another sample format than asked"));
            return;
        }
        const auto *samples = buffer.constData<qint16>();
        progress->clip->samples.insert(progress->clip->samples.end(), samples,
                                       samples + buffer.sampleCount());
    });
    QObject::connect(decoder, &QAudioDecoder::finished, decoder, [report] { report({}); });
    QObject::connect(decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder,
                     [decoder, report](QAudioDecoder::Error) {
                         report(decoder->errorString().isEmpty()
                                    ? QStringLiteral("decoding failed")
                                    : decoder->errorString());
                     });
    decoder->start();
}

} // namespace

void selectMediaBackend()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        return true;
    }();
    Q_UNUSED(chosen);
}

ClipBank::ClipBank(Decoder decoder, QObject *parent)
    : QObject(parent), m_decoder(std::move(decoder))
{}

ClipBank *ClipBank::shared()
{
    static QPointer<ClipBank> bank;
    if (!bank)
        bank = new ClipBank(resourceDecoder(), QCoreApplication::instance());
    return bank;
}

ClipBank::Decoder ClipBank::resourceDecoder()
{
    return decodeResource;
}

void ClipBank::request(const QStringList &assetPaths)
{
    for (const QString &path : assetPaths) {
        Entry &entry = m_entries[path];
        if (entry.state != State::Absent)
            continue;
        entry.state = State::Decoding;
        m_queue.append(path);
    }
    startQueued();
}

ClipBank::State ClipBank::state(const QString &assetPath) const
{
    return m_entries.value(assetPath).state;
}

ClipPtr ClipBank::clip(const QString &assetPath) const
{
    return m_entries.value(assetPath).clip;
}

QString ClipBank::error(const QString &assetPath) const
{
    return m_entries.value(assetPath).error;
}

void ClipBank::startQueued()
{
    while (m_running < m_maxParallel && !m_queue.isEmpty()) {
        const QString path = m_queue.takeFirst();
        ++m_running;
        auto *job = new QObject(this);
        QTimer::singleShot(m_timeoutMs, job, [this, path, job, ms = m_timeoutMs] {
            finish(path, job, nullptr, QStringLiteral("not decoded within %1 ms").arg(ms));
        });
        m_decoder(path, job, [this, path, guard = QPointer<QObject>(job)](ClipPtr clip,
                                                                          const QString &error) {
            if (guard)
                finish(path, guard, std::move(clip), error);
        });
    }
}

void ClipBank::finish(const QString &assetPath, QObject *job, ClipPtr clip, const QString &error)
{
    Entry &entry = m_entries[assetPath];
    if (entry.state != State::Decoding)
        return;
    // The job and its decoder go once the decoder's own signal has returned.
    job->deleteLater();
    --m_running;
    if (clip) {
        entry.state = State::Ready;
        entry.clip = std::move(clip);
    } else {
        entry.state = State::Failed;
        entry.error = error.isEmpty() ? QStringLiteral("decoding failed") : error;
    }
    const bool ready = entry.state == State::Ready;
    const QString failure = entry.error;
    startQueued();
    if (ready)
        Q_EMIT clipReady(assetPath);
    else
        Q_EMIT clipFailed(assetPath, failure);
}

} // namespace lumivo::audio
