#include "audio/audio_mixer.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace lumivo::audio;

namespace {

// A clip whose samples are 1, 2, 3 … so that a wrong start or a gap shows.
ClipPtr rampClip(int frames, const QString &path = QStringLiteral("/sounds/ramp.mp3"))
{
    auto clip = std::make_shared<Clip>();
    clip->assetPath = path;
    clip->samples.resize(size_t(frames));
    std::iota(clip->samples.begin(), clip->samples.end(), qint16(1));
    return clip;
}

ClipPtr flatClip(int frames, qint16 value)
{
    auto clip = std::make_shared<Clip>();
    clip->assetPath = QStringLiteral("/sounds/flat.mp3");
    clip->samples.assign(size_t(frames), value);
    return clip;
}

// One pull of the output: how many frames, and the clock at that moment.
struct Pull
{
    qint64 frames;
    qint64 nowMs;
};

std::vector<qint16> pullAll(AudioMixer &mixer, const QList<Pull> &pulls)
{
    std::vector<qint16> out;
    for (const Pull &pull : pulls) {
        std::vector<qint16> block(size_t(pull.frames), qint16(-1));
        mixer.mix(block.data(), pull.frames, pull.nowMs);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

qint64 frameOfMs(double ms)
{
    return std::llround(ms * kMixSampleRate / 1000.0);
}

} // namespace

class TestAudioMixer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsAtTheSampleOfItsDueTime_data()
    {
        QTest::addColumn<QList<Pull>>("pulls");
        QTest::addColumn<qint64>("dueMs");
        QTest::addColumn<qint64>("startFrame");

        // The first pull sets the stream's time: frame 0 sounds at 1000 ms.
        const QList<Pull> steady{{4410, 1000}, {4410, 1100}, {4410, 1200}, {4410, 1300}};
        QTest::newRow("inside the first block") << steady << qint64(1050) << frameOfMs(50);
        QTest::newRow("in a later block") << steady << qint64(1234) << frameOfMs(234);
        QTest::newRow("on a block boundary") << steady << qint64(1100) << frameOfMs(100);
        // A sink that fills its buffer in several reads at one moment: the stream runs ahead
        // of the clock and keeps its own time.
        const QList<Pull> burst{{2048, 1000}, {2048, 1000}, {2048, 1000}, {8192, 1100}};
        QTest::newRow("reads in a burst") << burst << qint64(1120) << frameOfMs(120);
        QTest::newRow("due before the stream began") << steady << qint64(400) << qint64(0);
        // The sink came back late (an underrun): the stream restarts at the clock's time,
        // frame 4410 sounding at 1300 ms.
        const QList<Pull> stalled{{4410, 1000}, {4410, 1300}, {4410, 1400}};
        QTest::newRow("after the output stalled") << stalled << qint64(1310)
                                                  << qint64(4410) + frameOfMs(10);
        QTest::newRow("due during the stall") << stalled << qint64(1150) << qint64(4410);
    }

    void startsAtTheSampleOfItsDueTime()
    {
        QFETCH(QList<Pull>, pulls);
        QFETCH(qint64, dueMs);
        QFETCH(qint64, startFrame);

        AudioMixer mixer;
        mixer.schedule(rampClip(3000), dueMs);
        const std::vector<qint16> out = pullAll(mixer, pulls);

        const auto first = std::find_if(out.begin(), out.end(), [](qint16 s) { return s != 0; });
        QCOMPARE(qint64(first - out.begin()), startFrame);
        for (qint64 i = 0; i < 3000; ++i)
            QCOMPARE(out[size_t(startFrame + i)], qint16(i + 1));
        QCOMPARE(out[size_t(startFrame + 3000)], qint16(0));
    }

    void sumsOverlappingClipsWithClipping_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sum");
        QTest::newRow("plain sum") << 1000 << 2000 << 3000;
        QTest::newRow("cancel out") << -5000 << 5000 << 0;
        QTest::newRow("clipped above") << 30000 << 10000 << 32767;
        QTest::newRow("clipped below") << -30000 << -10000 << -32768;
    }

    void sumsOverlappingClipsWithClipping()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sum);

        AudioMixer mixer;
        mixer.schedule(flatClip(1000, qint16(a)), 0);
        mixer.schedule(flatClip(1000, qint16(b)), 0);
        const std::vector<qint16> out = pullAll(mixer, {{2000, 0}});
        QCOMPARE(int(out[0]), sum);
        QCOMPARE(int(out[999]), sum);
        QCOMPARE(int(out[1000]), 0);
    }

    void laterClipPlaysOverAnEarlierOne()
    {
        AudioMixer mixer;
        mixer.schedule(flatClip(441 * 30, 100), 0);       // 300 ms
        mixer.schedule(flatClip(441 * 30, 10), 200);      // starts while the first sounds
        const std::vector<qint16> out = pullAll(mixer, {{441 * 60, 0}});
        QCOMPARE(out[size_t(frameOfMs(199))], qint16(100));
        QCOMPARE(out[size_t(frameOfMs(250))], qint16(110));
        QCOMPARE(out[size_t(frameOfMs(350))], qint16(10));
        QCOMPARE(out[size_t(frameOfMs(550))], qint16(0));
    }

    void dropsFinishedClips()
    {
        AudioMixer mixer;
        mixer.schedule(rampClip(1000), 0);
        mixer.schedule(rampClip(1000), 500); // starts at frame 22050
        std::vector<qint16> block(1500);
        mixer.mix(block.data(), 500, 0);
        QCOMPARE(mixer.voiceCount(), 2);
        QCOMPARE(mixer.sounding(), 1);
        mixer.mix(block.data(), 1500, 0);
        QCOMPARE(mixer.voiceCount(), 1);
        QCOMPARE(mixer.sounding(), 0);
        std::vector<qint16> rest(30000);
        mixer.mix(rest.data(), 30000, 50);
        QCOMPARE(mixer.voiceCount(), 0);
    }

    void cancelDropsOneOwnersVoices()
    {
        AudioMixer mixer;
        mixer.schedule(flatClip(4410, 1), 0, 1);
        mixer.schedule(flatClip(4410, 2), 500, 1);
        mixer.schedule(flatClip(4410, 4), 0, 2);
        std::vector<qint16> block(441);
        mixer.mix(block.data(), 441, 0);
        QCOMPARE(block[0], qint16(5));

        mixer.cancel(1, false); // the one not yet started goes, the sounding one stays
        QCOMPARE(mixer.voiceCount(), 2);
        mixer.cancel(2, true);
        mixer.mix(block.data(), 441, 10);
        QCOMPARE(block[0], qint16(1));
        QCOMPARE(mixer.voiceCount(), 1);
    }

    void reportsWhereEachClipStarts()
    {
        AudioMixer mixer;
        QList<AudioMixer::Start> starts;
        mixer.setStartObserver([&](const AudioMixer::Start &start) { starts.append(start); });
        mixer.schedule(rampClip(100, QStringLiteral("/sounds/1man.mp3")), 1073);
        mixer.schedule(rampClip(100, QStringLiteral("/sounds/2man.mp3")), 900); // late
        pullAll(mixer, {{8192, 1000}, {8192, 1000}});
        // Both start in the first block, in the order they were scheduled.
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].assetPath, QStringLiteral("/sounds/1man.mp3"));
        QVERIFY(std::abs(starts[0].streamMs - 1073.0) < 1000.0 / kMixSampleRate);
        QCOMPARE(starts[0].handedAtMs, qint64(1000));
        QCOMPARE(starts[1].assetPath, QStringLiteral("/sounds/2man.mp3"));
        QCOMPARE(starts[1].streamMs, 1000.0);
    }
};

QTEST_GUILESS_MAIN(TestAudioMixer)
#include "tst_audio_mixer.moc"
