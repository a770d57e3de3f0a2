// Spoken numbers through the real player: 50 digits at 500 ms on a real event loop, and the
// cost of decoding all 25 clips the first time.
//
// For each clip: where its first sample lands on the output stream's timeline against the
// time it is due (its jitter), and how long before that time the block holding it was
// handed to the sink (its lead; negative means handed late). Two ways of asking are timed:
// "scheduled", the next digit asked for one step ahead at its exact due time, and "on the
// tick", each digit played when its step's timer fires.
//
// It needs an audio output; a PulseAudio null sink will do (see README.md here).
#include "audio/clip_bank.h"
#include "audio/mixing_audio_player.h"
#include "audio/sound_output.h"
#include "resident_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace lumivo::audio;

namespace {

constexpr int kDigits = 50;
constexpr qint64 kStepMs = 500;

QStringList allClips()
{
    QStringList clips;
    for (int digit = 0; digit <= 9; ++digit) {
        clips << QStringLiteral("/sounds/%1man.mp3").arg(digit)
              << QStringLiteral("/sounds/%1woman.mp3").arg(digit);
    }
    clips << QStringLiteral("/sounds/aman.mp3") << QStringLiteral("/sounds/bman.mp3")
          << QStringLiteral("/sounds/cman.mp3") << QStringLiteral("/sounds/bulk.mp3")
          << QStringLiteral("/sounds/beep.mp3");
    return clips;
}

// Runs the event loop until `done` holds or `timeoutMs` passes; false on time-out.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing
{
    double maxJitterMs = 0;
    double medianJitterMs = 0;
    double minLeadMs = 0;
    int started = 0;
};

struct Cue
{
    QString clip;
    qint64 atMs = 0; // after the start
};

// The run as the page plays it: the letters A, B, C one second apart, then one digit every
// kStepMs, the k-th (from 1) k × kStepMs after the letters' last second.
QList<Cue> runCues(const QStringList &digits)
{
    QList<Cue> cues{{QStringLiteral("/sounds/aman.mp3"), 0},
                    {QStringLiteral("/sounds/bman.mp3"), 1000},
                    {QStringLiteral("/sounds/cman.mp3"), 2000}};
    for (int k = 1; k <= digits.size(); ++k)
        cues.append({digits[k - 1], 3000 + k * kStepMs});
    return cues;
}

Timing
summarise(const QList<AudioMixer::Start> &starts, const QList<qint64> &dues, int from, int count)
{
    Timing timing;
    std::vector<double> jitter;
    std::vector<double> lead;
    for (int i = from; i < std::min<int>(from + count, int(starts.size())); ++i) {
        jitter.push_back(std::abs(starts[i].streamMs - double(dues[i])));
        lead.push_back(double(dues[i] - starts[i].handedAtMs));
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("  %-20s due %lld, first sample at %.2f, handed at %lld\n",
                        qPrintable(starts[i].assetPath),
                        qint64(dues[i]),
                        starts[i].streamMs,
                        qint64(starts[i].handedAtMs));
    }
    timing.started = int(jitter.size());
    if (!jitter.empty()) {
        timing.maxJitterMs = *std::max_element(jitter.begin(), jitter.end());
        timing.medianJitterMs = median(jitter);
        timing.minLeadMs = *std::min_element(lead.begin(), lead.end());
    }
    return timing;
}

// Plays the cues on a step timer: "scheduled" asks for each cue one step ahead at its exact
// time, otherwise each cue is played when its step fires.
QList<AudioMixer::Start>
playCues(MixingAudioPlayer &player, const QList<Cue> &cues, bool scheduled, QList<qint64> &dues)
{
    QList<AudioMixer::Start> starts;
    SoundOutput::shared()->setStartObserver(
        [&](const AudioMixer::Start &start) { starts.append(start); });

    const qint64 startMs = player.nowMs() + 200;
    dues.clear();
    for (const Cue &cue : cues)
        dues.append(startMs + cue.atMs);
    int next = 0; // the cue the timer fires for
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    // Each step is armed from the ideal time, so timer lateness does not add up.
    auto arm = [&] {
        timer.start(int(std::max<qint64>(0, dues[next] - player.nowMs())));
    };
    if (scheduled)
        player.playAt(cues[0].clip, dues[0]);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!scheduled)
            player.play(cues[next].clip);
        else if (next + 1 < cues.size())
            player.playAt(cues[next + 1].clip, dues[next + 1]);
        if (++next < cues.size())
            arm();
    });
    arm();
    waitFor([&] { return starts.size() >= cues.size(); }, int(cues.last().atMs) + 3000);
    SoundOutput::shared()->setStartObserver({});
    return starts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SteadyClock clock;

    // First load: every clip decoded, on a fresh process (the media backend starts here too).
    const double rssBefore = residentMb();
    QElapsedTimer loadTimer;
    loadTimer.start();
    ClipBank *bank = ClipBank::shared();
    if (const int parallel = qEnvironmentVariableIntValue("BENCH_PARALLEL"))
        bank->setMaxParallel(parallel);
    qint64 firstClipMs = -1;
    QObject::connect(bank, &ClipBank::clipReady, [&] {
        if (firstClipMs < 0)
            firstClipMs = loadTimer.elapsed();
    });
    const QStringList clips = allClips();
    bank->request(clips);
    const bool loaded = waitFor(
        [&] {
            return std::all_of(clips.begin(), clips.end(), [&](const QString &path) {
                return bank->state(path) != ClipBank::State::Decoding;
            });
        },
        30000);
    const qint64 loadMs = loadTimer.elapsed();
    const double rssAfter = residentMb();
    qint64 pcmBytes = 0;
    int ready = 0;
    for (const QString &path : clips) {
        if (const ClipPtr clip = bank->clip(path)) {
            pcmBytes += clip->frames() * qint64(sizeof(qint16));
            ++ready;
        }
    }
    std::printf("first load of %d clips: %d decoded in %lld ms%s (the first after %lld ms, with "
                "the media backend's start); PCM %.2f MB; resident memory %.1f -> %.1f MB "
                "(+%.1f MB)\n",
                int(clips.size()),
                ready,
                qint64(loadMs),
                loaded ? "" : " (timed out)",
                qint64(firstClipMs),
                pcmBytes / 1048576.0,
                rssBefore,
                rssAfter,
                rssAfter - rssBefore);
    std::printf("  for comparison, 25 media players: 577 ms and 29 MB\n");

    QElapsedTimer openTimer;
    openTimer.start();
    MixingAudioPlayer player(clock);
    QStringList digits;
    QRandomGenerator random(42);
    for (int i = 0; i < kDigits; ++i)
        digits << QStringLiteral("/sounds/%1man.mp3").arg(random.bounded(10));
    player.preload(digits);
    if (!player.isAvailable()) {
        std::printf("no sound output (%s): timing not measured\n", qPrintable(player.failure()));
        return 2;
    }
    std::printf("output opened in %lld ms; resident memory %.1f MB\n",
                qint64(openTimer.elapsed()),
                residentMb());

    // The letters start as soon as the output is open, as on a run page that preloads when
    // it opens; the digits follow three seconds later.
    const QList<Cue> cues = runCues(digits);
    for (const bool scheduled : {true, false}) {
        QList<qint64> dues;
        const QList<AudioMixer::Start> starts = playCues(player, cues, scheduled, dues);
        const Timing letters = summarise(starts, dues, 0, 3);
        const Timing digitTiming = summarise(starts, dues, 3, kDigits);
        const char *how = scheduled ? "scheduled" : "on tick";
        std::printf("%-9s %2d/%d digits at %lld ms: jitter max %.2f ms, median %.2f ms "
                    "(target <= 15); lead min %.1f ms\n",
                    how,
                    digitTiming.started,
                    kDigits,
                    qint64(kStepMs),
                    digitTiming.maxJitterMs,
                    digitTiming.medianJitterMs,
                    digitTiming.minLeadMs);
        std::printf("%-9s %2d/3 letters:            jitter max %.2f ms, median %.2f ms\n",
                    how,
                    letters.started,
                    letters.maxJitterMs,
                    letters.medianJitterMs);
    }
    SoundOutput::shared()->close();
    return 0;
}
