// Random images with 1,200 pictures at 100 × 100 from the local service: the wall time from
// Start to a problem whose every picture is decoded, and the memory those pictures hold
// until the run that owns them goes.
//
// "Cold": the service has just been restarted over a data folder whose pictures were drawn
// in an earlier start (as after the first start on a machine), so its memory cache is empty;
// this process makes its first connection and decodes on a fresh thread pool.

#include "../tests/net/test_support.h"
#include "../tests/support/local_service.h"
#include "resident_memory.h"

#include "generation/problem_generator.h"

#include "net/api_client.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

using namespace lumivo;
using namespace lumivo::generation;

namespace {

constexpr int kPictures = 1200;

// CPU time of this process (every thread), in ms.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) {
        return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

class BenchGeneration : public QObject
{
    Q_OBJECT

private:
    // One generation of 1,200 pictures; its decoded pictures, taken as the run takes them.
    SharedPictures generateOnce(net::Api &api, double *wallMs, double *cpuMs)
    {
        state::RandomSource random;
        auto page = std::make_unique<QObject>();
        ProblemGenerator generator(api, random, {resourceServerOf(api), nullptr});
        GenerationRequest request;
        request.exerciseKey = QStringLiteral("randomImages");
        request.settings = {{"amount", kPictures}};
        request.levelType = QStringLiteral("player");

        std::optional<GenerationOutcome> outcome;
        const double cpuBefore = processCpuMs();
        QElapsedTimer timer;
        timer.start();
        QObject::connect(
            &generator, &ProblemGenerator::loadingPercentChanged, &generator, [&](int p) {
                if (p == 1 || p == 50 || p == 100)
                    qInfo("    %3d %% of the pictures at %5lld ms", p, timer.elapsed());
            });
        // A plain event loop, as the application runs: QTest's waits sleep between turns.
        QEventLoop loop;
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        generator.generate(request, page.get(), [&](const GenerationOutcome &o) {
            outcome = o;
            loop.quit();
        });
        loop.exec();
        if (!outcome)
            qFatal("the generation did not end");
        *wallMs = double(timer.nsecsElapsed()) / 1e6;
        *cpuMs = processCpuMs() - cpuBefore;
        if (!outcome->ok())
            qFatal("the generation failed: %s", qPrintable(outcome->error->text));
        if (outcome->pictures->size() != kPictures)
            qFatal("%lld pictures decoded, not %d", qint64(outcome->pictures->size()), kPictures);
        for (const TwoSided<ImageCell> &row : outcome->problem->imageRows) {
            for (const ImageCell &cell : row.showOnProblem) {
                if (outcome->pictures->image(cell.img).size() != QSize(100, 100))
                    qFatal("%s is not ready", qPrintable(cell.img));
            }
        }
        return PictureShelf::take(outcome->problem->pictureSet);
    }

private Q_SLOTS:
    void randomImagesOf1200()
    {
        if (qEnvironmentVariableIsEmpty("LUMIVO_TEST_SOURCE_DIR"))
            qputenv("LUMIVO_TEST_SOURCE_DIR", LUMIVO_SOURCE_DIR);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        {
            // The first start on a machine draws the pictures and keeps them on disk.
            LocalService first;
            if (const QString why
                = first.start({{"LUMIVO_DATA_DIR", data.path()}, {"LUMIVO_PREWARM_IMAGES", "1"}});
                !why.isEmpty())
                QSKIP(qPrintable(why));
            QVERIFY(first.waitForOutput(QStringLiteral("Pictures pre-rendered"), 300000));
        }
        LocalService service;
        if (const QString why = service.start({{"LUMIVO_DATA_DIR", data.path()}}); !why.isEmpty())
            QSKIP(qPrintable(why));

        state::Store store;
        net::MemorySecretStore secrets;
        net::TokenVault vault(secrets);
        net::ApiClient::Options options;
        options.settings = settingsFor(service.baseUrl());
        net::ApiClient client(store, vault, options);
        client.setCurrentPath(QStringLiteral("/exercises/main/randomImages/settings"));

        const double before = residentMb();
        double coldMs = 0;
        double coldCpuMs = 0;
        qInfo("cold:");
        SharedPictures pictures = generateOnce(client, &coldMs, &coldCpuMs);
        const double held = residentMb();
        const double decodedMb = double(pictures->bytes()) / (1024.0 * 1024.0);
        pictures.reset(); // the run that owned them goes
        const double released = residentMb();
        malloc_trim(0);
        const double trimmed = residentMb();

        double warmMs = 0;
        double warmCpuMs = 0;
        qInfo("second:");
        pictures = generateOnce(client, &warmMs, &warmCpuMs);
        pictures.reset();

        qInfo("random images, %d pictures at 100 x 100, every one decoded:", kPictures);
        qInfo("  cold (service just restarted, first generation): %5.0f ms wall (target <= 2000), "
              "%5.0f ms CPU here",
              coldMs,
              coldCpuMs);
        qInfo("  second generation:                               %5.0f ms wall, %5.0f ms CPU here",
              warmMs,
              warmCpuMs);
        qInfo("  decoded pixels held:      %6.1f MB (target <= 64)", decodedMb);
        qInfo("  resident memory: %6.1f MB before, %6.1f MB while held (+%.1f),",
              before,
              held,
              held - before);
        qInfo("                   %6.1f MB after the owner went, %6.1f MB after malloc_trim",
              released,
              trimmed);
    }
};

QTEST_GUILESS_MAIN(BenchGeneration)
#include "bench_generation.moc"
