// The picture loader: batches of 50, failures, "pdf" data addresses, stopping, and the
// loading percentage.
#include "fake_network.h"
#include "support/scripted_server.h"

#include "generation/deck.h"
#include "generation/picture_loader.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace lumivo;
using namespace lumivo::generation;

namespace {

QStringList addresses(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("http://pictures.test/images/100/100/1/img-%1").arg(i));
    return list;
}

// What a load reported, kept by the test.
struct Record
{
    QList<QPair<qsizetype, qsizetype>> progress;
    std::optional<PictureLoadResult> result;
    int doneCalls = 0;

    PictureLoader::Progress onProgress()
    {
        return [this](qsizetype finished, qsizetype total) {
            progress.append({finished, total});
        };
    }
    PictureLoader::Done onDone()
    {
        return [this](PictureLoadResult r) {
            ++doneCalls;
            result = std::move(r);
        };
    }
};

void answerAll(HeldNetwork &network, const QByteArray &body)
{
    for (const QPointer<HeldReply> &reply : std::as_const(network.replies)) {
        if (reply && !reply->isFinished())
            reply->answer(200, body);
    }
}

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentageGrowsByWholeSteps_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("finished");
        QTest::addColumn<QList<int>>("published");

        QTest::newRow("three pictures") << 3 << QList<int>{1, 2, 3} << QList<int>{33, 66, 100};
        QTest::newRow("below one percent is not published")
            << 200 << QList<int>{1, 2, 3, 200} << QList<int>{1, 100};
        QTest::newRow("never backwards") << 10 << QList<int>{5, 3, 5, 6} << QList<int>{50, 60};
        QTest::newRow("never above 100") << 4 << QList<int>{4, 9} << QList<int>{100};
        QTest::newRow("nothing to load") << 0 << QList<int>{0, 1} << QList<int>{};
    }
    void percentageGrowsByWholeSteps()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, finished);
        QFETCH(QList<int>, published);
        LoadingPercent percent;
        QList<int> seen;
        for (int f : finished) {
            if (const std::optional<int> value = percent.advance(f, total))
                seen.append(*value);
        }
        QCOMPARE(seen, published);
        QCOMPARE(percent.reset(), !published.isEmpty());
        QCOMPARE(percent.value(), 0);
    }

    void batchesOfFiftyNeverOverlap()
    {
        HeldNetwork network;
        PictureLoader loader(network);
        Record record;
        const QStringList wanted = addresses(120);
        loader.load(wanted, GenerationMode::Exercise, record.onProgress(), record.onDone());
        QCOMPARE(network.replies.size(), 0); // nothing starts inside load()

        const QByteArray png = pngBytes();
        for (int batch = 0; batch < 3; ++batch) {
            const int size = batch < 2 ? 50 : 20;
            QTRY_COMPARE(network.replies.size(), 50 * batch + size);
            QCOMPARE(network.openCount(), size);
            // All but one answered: the next batch waits for the last one.
            for (int i = 0; i < size - 1; ++i)
                network.replies.at(50 * batch + i)->answer(200, png);
            QTest::qWait(50);
            QCOMPARE(network.replies.size(), 50 * batch + size);
            network.replies.at(50 * batch + size - 1)->answer(200, png);
        }
        QTRY_VERIFY(record.result.has_value());
        QCOMPARE(network.mostOpen, 50);
        QCOMPARE(network.urls.size(), 120);
        for (int i = 0; i < 120; ++i)
            QCOMPARE(network.urls.at(i).toString(), wanted.at(i));

        QVERIFY2(record.result->ok(), qPrintable(record.result->error));
        const std::shared_ptr<PictureCache> &pictures = record.result->pictures;
        QCOMPARE(pictures->size(), 120);
        for (const QString &address : wanted) {
            const QImage image = pictures->image(address);
            QCOMPARE(image.size(), QSize(100, 100));
            QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        }
        QCOMPARE(pictures->bytes(), qint64(120) * 100 * 100 * 4);
        QCOMPARE(record.progress.size(), 120);
        for (int i = 0; i < 120; ++i)
            QCOMPARE(record.progress.at(i), qMakePair(qsizetype(i + 1), qsizetype(120)));
        QCOMPARE(record.doneCalls, 1);
    }

    void anyFailedPictureFailsTheLoad_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");

        const QString web = QStringLiteral("http://pictures.test/images/100/100/1/broken");
        QTest::newRow("not found") << false << web << 404 << QByteArray() << "status 404";
        QTest::newRow("server failure") << false << web << 500 << QByteArray() << "status 500";
        QTest::newRow("not a picture")
            << false << web << 200 << QByteArray("<html>") << "not a picture";
        QTest::newRow("not a picture, pdf")
            << true << web << 200 << QByteArray("<html>") << "not a picture";
        QTest::newRow("empty answer, pdf") << true << web << 200 << QByteArray() << "not a picture";
        QTest::newRow("no picture address")
            << false << "ftp://pictures.test/a.png" << 0 << QByteArray() << "not a picture address";
        QTest::newRow("no such asset") << false << "/images/cards/1Z.png" << 0 << QByteArray()
                                       << "not among the program's pictures";
    }
    void anyFailedPictureFailsTheLoad()
    {
        QFETCH(bool, pdf);
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);

        HeldNetwork network;
        const QByteArray png = pngBytes();
        network.setHandler([&](const QUrl &url) -> std::optional<HeldNetwork::Answer> {
            if (url.toString() == address)
                return HeldNetwork::Answer{status, body};
            return std::nullopt; // the others stay open
        });
        PictureLoader loader(network);
        Record record;
        QStringList wanted = addresses(30);
        wanted.insert(7, address);
        loader.load(wanted,
                    pdf ? GenerationMode::Pdf : GenerationMode::Exercise,
                    record.onProgress(),
                    record.onDone());

        QTRY_VERIFY(record.result.has_value());
        QVERIFY(!record.result->ok());
        QCOMPARE(record.result->error, address + QStringLiteral(": ") + why);
        // Whatever was still open is stopped, and nothing more is reported.
        QCOMPARE(network.openCount(), 0);
        const qsizetype started = network.replies.size();
        QTest::qWait(50);
        QCOMPARE(network.replies.size(), started);
        QCOMPARE(record.doneCalls, 1);
        QVERIFY(record.progress.isEmpty());
    }

    void oversizedOrTricklingPictureFailsInTime_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("why");
        QTest::newRow("declared too large")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n")
            << "larger than 100000 bytes";
        QTest::newRow("growing too large")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
            << "larger than 100000 bytes";
        QTest::newRow("trickling") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n")
                                   << "not loaded within 800 ms";
    }
    void oversizedOrTricklingPictureFailsInTime()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, why);

        // A real server: the limits watch what the network layer really receives.
        ScriptedServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpRequest &) { return std::nullopt; });
        QNetworkAccessManager network;
        PictureLoader loader(network);
        loader.setLimits({100000, 800});
        Record record;
        const QString address = server.base() + QStringLiteral("/images/100/100/1/big");
        loader.load({address}, GenerationMode::Exercise, record.onProgress(), record.onDone());
        QVERIFY(server.waitForRequests(1));
        QPointer<QTcpSocket> socket = server.requests[0].socket;
        socket->write(head);
        const bool trickle = why.startsWith(QLatin1String("not loaded"));
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            if (socket)
                socket->write(trickle ? QByteArray(1, 'x') : QByteArray(64 * 1024, 'x'));
        });
        feed.start(trickle ? 20 : 1);
        QTRY_VERIFY_WITH_TIMEOUT(record.result.has_value(), 3000);
        QCOMPARE(record.result->error, address + QStringLiteral(": ") + why);
    }

    void pdfPicturesBecomeDataAddressesInOrder()
    {
        HeldNetwork network;
        PictureLoader loader(network);
        Record record;
        const QStringList wanted = addresses(3);
        const QList<QByteArray> bodies{pngBytes(100, 100, Qt::red),
                                       pngBytes(100, 100, Qt::green),
                                       pngBytes(100, 100, Qt::blue)};
        loader.load(wanted, GenerationMode::Pdf, record.onProgress(), record.onDone());
        QTRY_COMPARE(network.replies.size(), 3);
        for (int i = 2; i >= 0; --i) // answered last first
            network.replies.at(i)->answer(200, bodies.at(i));

        QTRY_VERIFY(record.result.has_value());
        QVERIFY2(record.result->ok(), qPrintable(record.result->error));
        QCOMPARE(record.result->dataAddresses.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(record.result->dataAddresses.at(i),
                     QStringLiteral("data:image;base64,")
                         + QString::fromLatin1(bodies.at(i).toBase64()));
        }
        QVERIFY(!record.result->pictures);
    }

    void stoppingEndsEveryRequestSilently_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("loader destroyed") << true;
        QTest::newRow("load aborted") << false;
    }
    void stoppingEndsEveryRequestSilently()
    {
        QFETCH(bool, destroy);
        HeldNetwork network;
        auto loader = std::make_unique<PictureLoader>(network);
        Record record;
        loader->load(addresses(80), GenerationMode::Exercise, record.onProgress(), record.onDone());
        QTRY_COMPARE(network.replies.size(), 50);
        const QByteArray png = pngBytes();
        for (int i = 0; i < 10; ++i)
            network.replies.at(i)->answer(200, png);
        QTRY_COMPARE(record.progress.size(), 10);

        if (destroy)
            loader.reset();
        else
            loader->abort();
        QCOMPARE(network.openCount(), 0);
        QCOMPARE(network.replies.at(10)->aborted, true);
        // Late answers and decodes find nobody to tell.
        answerAll(network, png);
        QTest::qWait(100);
        QCOMPARE(network.replies.size(), 50);
        QCOMPARE(record.doneCalls, 0);
        QCOMPARE(record.progress.size(), 10);
    }

    void cardsAreDecodedFromTheProgram()
    {
        HeldNetwork network;
        PictureLoader loader(network);
        Record record;
        loader.load(deckPictures(), GenerationMode::Exercise, record.onProgress(), record.onDone());
        QTRY_VERIFY(record.result.has_value());
        QVERIFY2(record.result->ok(), qPrintable(record.result->error));
        QVERIFY(network.replies.isEmpty());
        QCOMPARE(record.result->pictures->size(), 52);
        for (const PlayingCard &card : standardDeck())
            QCOMPARE(record.result->pictures->image(card.img).size(), QSize(209, 320));
        QCOMPARE(record.progress.last(), qMakePair(qsizetype(52), qsizetype(52)));
    }

    void nothingToLoadEndsLater()
    {
        HeldNetwork network;
        PictureLoader loader(network);
        Record record;
        loader.load({}, GenerationMode::Pdf, record.onProgress(), record.onDone());
        QCOMPARE(record.doneCalls, 0);
        QTRY_COMPARE(record.doneCalls, 1);
        QVERIFY(record.result->ok());
        QVERIFY(record.result->dataAddresses.isEmpty());
    }
};

QTEST_MAIN(TestLoader)
#include "tst_generation_loader.moc"
