#include "audio/clip_bank.h"
#include "audio/mixing_audio_player.h"
#include "audio/recording_audio_player.h"
#include "audio/sound_output.h"

#include <QIODevice>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numeric>

using namespace lumivo::audio;

namespace {

// Counts the warnings of the audio category while it lives.
class WarningCounter
{
public:
    WarningCounter()
    {
        s_count = 0;
        m_previous = qInstallMessageHandler(&WarningCounter::handle);
        s_previous = m_previous;
    }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && qstrcmp(context.category, "lumivo.audio") == 0)
            ++s_count;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous = nullptr;
};

ClipPtr rampClip(const QString &path, int frames)
{
    auto clip = std::make_shared<Clip>();
    clip->assetPath = path;
    clip->samples.resize(size_t(frames));
    std::iota(clip->samples.begin(), clip->samples.end(), qint16(1));
    return clip;
}

// A decoder the test finishes by hand.
struct HeldDecoder
{
    QHash<QString, ClipBank::Done> held;
    ClipBank::Decoder decoder()
    {
        return [this](const QString &path, QObject *, ClipBank::Done done) {
            held.insert(path, std::move(done));
        };
    }
    void finish(const QString &path) { held.take(path)(rampClip(path, 4410), {}); }
};

SoundOutput::SinkOpener workingSink()
{
    return [](QIODevice *, SoundOutput *) {
        return QString();
    };
}

// A bank decoded by hand and an output the test pulls from, on a manual clock.
struct Rig
{
    explicit Rig(qint64 startMs) : clock(startMs) {}
    ManualClock clock;
    HeldDecoder decoder;
    ClipBank bank{decoder.decoder()};
    SoundOutput output{clock, workingSink()};
};

// Pulls one block from the output as a sink would, at the output clock's time.
std::vector<qint16> pull(SoundOutput &output, qint64 frames)
{
    std::vector<qint16> block(static_cast<size_t>(frames));
    const qint64 bytes = output.source()->read(reinterpret_cast<char *>(block.data()),
                                               frames * qint64(sizeof(qint16)));
    block.resize(size_t(bytes / qint64(sizeof(qint16))));
    return block;
}

qint64 firstSound(const std::vector<qint16> &block)
{
    const auto it = std::find_if(block.begin(), block.end(), [](qint16 s) { return s != 0; });
    return it == block.end() ? -1 : qint64(it - block.begin());
}

} // namespace

class TestAudioPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordingPlayerRecordsWhatAndWhen()
    {
        ManualClock clock(1000);
        RecordingAudioPlayer player(clock);
        player.preload({QStringLiteral("/sounds/aman.mp3")});
        player.play(QStringLiteral("/sounds/aman.mp3"));
        clock.advance(400);
        player.playAt(QStringLiteral("/sounds/3woman.mp3"), 1500);
        player.stopAll();

        using Request = RecordingAudioPlayer::Request;
        QCOMPARE(player.requests(),
                 (QList<Request>{{QStringLiteral("/sounds/aman.mp3"), 1000, 1000},
                                 {QStringLiteral("/sounds/3woman.mp3"), 1400, 1500}}));
        QCOMPARE(player.preloaded(), QStringList{QStringLiteral("/sounds/aman.mp3")});
        QCOMPARE(player.stops(), QList<qint64>{1400});
        QCOMPARE(player.played().size(), 2);
    }

    // A clip asked for before it is decoded starts when it is, if that is still in time.
    void clipDecodedLate_data()
    {
        QTest::addColumn<qint64>("decodedAtMs");
        QTest::addColumn<qint64>("startFrame"); // -1: skipped
        // Due at 1100; the output's timeline starts at 1000 with the first pull.
        QTest::newRow("decoded before its time") << qint64(1050) << qint64(4410);
        QTest::newRow("decoded a little late") << qint64(1150) << qint64(0);
        QTest::newRow("decoded too late")
            << qint64(1100 + MixingAudioPlayer::kLateStartMs + 1) << qint64(-1);
    }

    void clipDecodedLate()
    {
        QFETCH(qint64, decodedAtMs);
        QFETCH(qint64, startFrame);

        Rig rig(1000);
        MixingAudioPlayer player(rig.clock, &rig.bank, &rig.output);
        const QString digit = QStringLiteral("/sounds/4man.mp3");

        player.playAt(digit, 1100);
        QCOMPARE(player.waiting(), 1);
        pull(rig.output, 2205); // 1000–1050 ms of the stream: silence
        rig.clock.set(decodedAtMs);
        rig.decoder.finish(digit);
        QCOMPARE(player.waiting(), 0);

        // The next block: from 1050 ms on the stream's timeline, or from the clock's time
        // when the stream has fallen behind it.
        const std::vector<qint16> block = pull(rig.output, 8820);
        const qint64 blockStartMs = std::max<qint64>(1050, decodedAtMs);
        qint64 expected = startFrame;
        if (startFrame > 0)
            expected = std::llround((1100 - blockStartMs) * kMixSampleRate / 1000.0);
        QCOMPARE(firstSound(block), expected);
        QCOMPARE(player.isAvailable(), true);
    }

    void dueTimesFollowThePlayersClock()
    {
        // The page's clock and the output's are different timelines.
        ManualClock pageClock(50000);
        Rig rig(0);
        MixingAudioPlayer player(pageClock, &rig.bank, &rig.output);
        const QString clip = QStringLiteral("/sounds/bulk.mp3");
        player.preload({clip});
        rig.decoder.finish(clip);

        player.playAt(clip, 50200);
        QCOMPARE(firstSound(pull(rig.output, 44100)), std::llround(0.2 * kMixSampleRate));
    }

    void stopAndCloseDropWhatWasScheduled()
    {
        Rig rig(0);
        const QString clip = QStringLiteral("/sounds/cman.mp3");
        {
            MixingAudioPlayer other(rig.clock, &rig.bank, &rig.output);
            other.preload({clip});
            rig.decoder.finish(clip);
            other.playAt(clip, 0);    // sounds when the page goes
            other.playAt(clip, 5000); // scheduled, dropped with the page
            pull(rig.output, 441);
            QCOMPARE(rig.output.voiceCount(), 2);
        }
        QCOMPARE(rig.output.voiceCount(), 1);

        MixingAudioPlayer player(rig.clock, &rig.bank, &rig.output);
        player.playAt(clip, 0);
        player.playAt(clip, 3000);
        {
            // Another page's clip failing is none of this player's business.
            MixingAudioPlayer other(rig.clock, &rig.bank, &rig.output);
            other.play(QStringLiteral("/sounds/none.mp3"));
            rig.decoder.held.take(QStringLiteral("/sounds/none.mp3"))(nullptr,
                                                                      QStringLiteral("bad"));
            QVERIFY(!other.isAvailable());
        }
        QCOMPARE(rig.output.voiceCount(), 3);
        player.stopAll();
        QCOMPARE(rig.output.voiceCount(), 1);
        QVERIFY(player.isAvailable());
    }

    // Without sound: one warning, then silence, and nothing waits.
    void failsQuietlyOnce_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no output device") << "device"
                                          << "no audio output device";
        QTest::newRow("clip missing") << "clip"
                                      << "cannot be decoded";
        QTest::newRow("output stops with an error") << "backend"
                                                    << "device lost";
    }

    void failsQuietlyOnce()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);

        WarningCounter warnings;
        SteadyClock clock;
        ClipBank bank(ClipBank::resourceDecoder());
        SoundOutput output(clock, [&](QIODevice *, SoundOutput *) {
            return failure == QLatin1String("device") ? QStringLiteral("no audio output device")
                                                      : QString();
        });
        MixingAudioPlayer player(clock, &bank, &output);
        QSignalSpy failed(&output, &SoundOutput::failed);

        const QString clip = failure == QLatin1String("clip") ? QStringLiteral("/sounds/10man.mp3")
                                                              : QStringLiteral("/sounds/1man.mp3");
        player.play(clip);
        if (failure == QLatin1String("backend"))
            output.fail(QStringLiteral("device lost"));
        QTRY_VERIFY_WITH_TIMEOUT(!player.isAvailable(), 10000);
        QVERIFY2(player.failure().contains(reason), qPrintable(player.failure()));

        // Everything after is a no-op: nothing scheduled, nothing waiting, no more warnings.
        player.preload({QStringLiteral("/sounds/2man.mp3")});
        player.play(QStringLiteral("/sounds/2man.mp3"));
        player.playAt(clip, clock.nowMs() + 100);
        player.stopAll();
        QTest::qWait(100);
        QCOMPARE(player.waiting(), 0);
        QCOMPARE(output.voiceCount(), 0);
        QCOMPARE(warnings.count(), 1);
        QCOMPARE(bank.state(QStringLiteral("/sounds/2man.mp3")), ClipBank::State::Absent);
    }

    // No device when the program started: that run stays silent and asks the device no more;
    // the next player (the next run) tries the output again and finds a device plugged in.
    void triesTheOutputAgainForTheNextRun()
    {
        ManualClock clock(0);
        HeldDecoder decoder;
        ClipBank bank(decoder.decoder());
        int opens = 0;
        bool plugged = false;
        SoundOutput output(clock, [&](QIODevice *, SoundOutput *) {
            ++opens;
            return plugged ? QString() : QStringLiteral("no audio output device");
        });
        const QString clip = QStringLiteral("/sounds/7man.mp3");
        WarningCounter warnings;
        {
            MixingAudioPlayer silent(clock, &bank, &output);
            silent.preload({clip});
            QVERIFY(!silent.isAvailable());
            plugged = true;
            silent.play(clip);
            QCOMPARE(opens, 1);
            QCOMPARE(output.voiceCount(), 0);
        }
        QCOMPARE(warnings.count(), 1);

        MixingAudioPlayer next(clock, &bank, &output);
        next.preload({clip});
        QCOMPARE(opens, 2);
        QVERIFY(next.isAvailable());
        QVERIFY(!output.hasFailed());
        decoder.finish(clip);
        next.playAt(clip, 100);
        QCOMPARE(firstSound(pull(output, 44100)), std::llround(0.1 * kMixSampleRate));
        // Open now: a further player uses it as it is.
        MixingAudioPlayer third(clock, &bank, &output);
        third.play(clip);
        QCOMPARE(opens, 2);
        QCOMPARE(warnings.count(), 1);
    }

    // The machine's own output: a clip reaches the sink, or there is no sound and one warning.
    void playsThroughTheDefaultOutput()
    {
        WarningCounter warnings;
        SteadyClock clock;
        MixingAudioPlayer player(clock);
        QList<AudioMixer::Start> starts;
        SoundOutput::shared()->setStartObserver(
            [&](const AudioMixer::Start &start) { starts.append(start); });
        const QString clip = QStringLiteral("/sounds/5woman.mp3");
        player.preload({clip});
        if (!player.isAvailable()) {
            QCOMPARE(warnings.count(), 1);
            QSKIP(qPrintable(QStringLiteral("no sound here: ") + player.failure()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ClipBank::shared()->state(clip), ClipBank::State::Ready, 10000);
        const qint64 dueMs = clock.nowMs() + 300;
        player.playAt(clip, dueMs);
        QTRY_COMPARE_WITH_TIMEOUT(starts.size(), 1, 10000);
        QCOMPARE(starts[0].assetPath, QStringLiteral("/sounds/5woman.mp3"));
        QCOMPARE(starts[0].dueMs, dueMs);
        QCOMPARE(warnings.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayer)
#include "tst_audio_player.moc"
