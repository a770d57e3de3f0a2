#include "audio/clip_bank.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace lumivo::audio;

namespace {

ClipPtr silentClip(const QString &path, int frames = 100)
{
    auto clip = std::make_shared<Clip>();
    clip->assetPath = path;
    clip->samples.assign(size_t(frames), 0);
    return clip;
}

} // namespace

class TestClipBank : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesEachClipOnce()
    {
        // The real decoder, counted: the same clips asked for twice, the second time while
        // the first decoding still runs.
        QHash<QString, int> decodes;
        ClipBank bank([&](const QString &path, QObject *job, ClipBank::Done done) {
            ++decodes[path];
            ClipBank::resourceDecoder()(path, job, std::move(done));
        });
        QSignalSpy ready(&bank, &ClipBank::clipReady);
        const QStringList clips{QStringLiteral("/sounds/7woman.mp3"),
                                QStringLiteral("/sounds/aman.mp3"),
                                QStringLiteral("/sounds/bulk.mp3")};
        bank.request(clips);
        bank.request(clips);
        QCOMPARE(bank.state(clips[0]), ClipBank::State::Decoding);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 3, 15000);
        bank.request(clips);

        for (const QString &path : clips) {
            QCOMPARE(decodes.value(path), 1);
            QCOMPARE(bank.state(path), ClipBank::State::Ready);
            QCOMPARE(bank.clip(path)->assetPath, path);
        }
        // A spoken digit lasts longer than half a second (at 500 ms per digit they overlap).
        QVERIFY2(bank.clip(clips[0])->durationMs() > 500,
                 qPrintable(QString::number(bank.clip(clips[0])->durationMs())));
        QVERIFY(bank.clip(clips[2])->durationMs() > 0);
        QTest::qWait(50);
        QCOMPARE(ready.size(), 3);
    }

    void decodesAFewAtATime()
    {
        QList<ClipBank::Done> running;
        QStringList started;
        ClipBank bank([&](const QString &path, QObject *, ClipBank::Done done) {
            started.append(path);
            running.append(std::move(done));
        });
        bank.setMaxParallel(2);
        bank.request({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")});
        QCOMPARE(started, (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
        running.takeFirst()(silentClip(QStringLiteral("/a")), {});
        QCOMPARE(started.size(), 3);
        QCOMPARE(bank.state(QStringLiteral("/a")), ClipBank::State::Ready);
        QCOMPARE(bank.state(QStringLiteral("/c")), ClipBank::State::Decoding);
    }

    void failedClipStaysFailed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("how"); // "real", "error" or "stall"
        QTest::addColumn<QString>("error");
        QTest::newRow("no such clip") << "/sounds/none.mp3" << "real" << "no such clip";
        QTest::newRow("not a clip") << "/fonts/Nunito-Regular.ttf" << "real" << "";
        QTest::newRow("decoder error") << "/sounds/1man.mp3" << "error" << "broken stream";
        QTest::newRow("decoder stalls") << "/sounds/1man.mp3" << "stall" << "within 200 ms";
    }

    void failedClipStaysFailed()
    {
        QFETCH(QString, path);
        QFETCH(QString, how);
        QFETCH(QString, error);

        int decodes = 0;
        ClipBank bank([&](const QString &clipPath, QObject *job, ClipBank::Done done) {
            ++decodes;
            if (how == QLatin1String("real"))
                ClipBank::resourceDecoder()(clipPath, job, std::move(done));
            else if (how == QLatin1String("error"))
                QTimer::singleShot(10, job, [done] { done(nullptr, QStringLiteral("broken stream")); });
            // "stall": never reports
        });
        bank.setTimeoutMs(200);
        QSignalSpy failed(&bank, &ClipBank::clipFailed);
        bank.request(path);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QCOMPARE(bank.state(path), ClipBank::State::Failed);
        QVERIFY(!bank.clip(path));
        QVERIFY2(bank.error(path).contains(error), qPrintable(bank.error(path)));
        QVERIFY(!bank.error(path).isEmpty());

        bank.request(path);
        QTest::qWait(300);
        QCOMPARE(decodes, 1);
        QCOMPARE(failed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestClipBank)
#include "tst_audio_clip_bank.moc"
