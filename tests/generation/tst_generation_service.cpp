// Generation against the real local service (server/), started on a free port with a fresh
// data folder: the six content queries, the picture server, batches of fifty on a real
// network, and the failures a real client and picture server give.
#include "net/test_support.h"
#include "support/local_service.h"

#include "generation/content.h"
#include "generation/picture_loader.h"
#include "generation/problem_generator.h"

#include "net/api_client.h"
#include "state/store.h"

#include <QNetworkReply>
#include <QSet>
#include <QTest>

#include <memory>

using namespace lumivo;
using namespace lumivo::generation;

namespace {

// Counts the requests that are open at once, as the loader sees them.
class CountingNetwork final : public QNetworkAccessManager
{
public:
    // Requests started by this manager and not yet finished. `createRequest` raises it and each
    // reply's `finished` lowers it, so it is 0 once every load has ended.
    int open = 0;
    // The highest value `open` has reached. The manager is shared by all tests and keeps its
    // counts, so a test that checks this resets it first.
    int mostOpen = 0;
    // Every request this manager created, whether or not it finished. It is not reset between
    // tests either.
    int started = 0;

protected:
    // `QNetworkAccessManager` calls this for every request, so overriding it lets the test see
    // each picture load the code under test makes, without changing what the load does.
    QNetworkReply *
    createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
        ++started;
        // `open` is raised before the comparison so the new request counts. With 49 open, a 50th
        // makes `open` and `mostOpen` both 50.
        mostOpen = std::max(mostOpen, ++open);
        // The connection's context is this manager, so the decrement stops being delivered once
        // the manager is gone.
        connect(reply, &QNetworkReply::finished, this, [this] { --open; });
        return reply;
    }
};

// Turns a worksheet's embedded picture back into an image. Any other string gives a null image,
// whose size never matches a picture side, so the caller's size check fails.
QImage imageOfDataAddress(const QString &address)
{
    const QString prefix = QStringLiteral("data:image;base64,");
    if (!address.startsWith(prefix))
        return {};
    // Only the part after the prefix is base64. The prefix names no format, so `QImage::fromData`
    // works out the format from the bytes themselves.
    return QImage::fromData(QByteArray::fromBase64(address.mid(prefix.size()).toLatin1()));
}

} // namespace

class TestGenerationService : public QObject
{
    Q_OBJECT

private:
    // The real server, started in `initTestCase`. If it cannot start, every test is skipped.
    LocalService m_service;
    state::Store m_store;
    net::MemorySecretStore m_secrets;
    // Built in `initTestCase` before `m_client`, because the client is given a reference to the
    // vault.
    std::unique_ptr<net::TokenVault> m_vault;
    std::unique_ptr<net::ApiClient> m_client;
    // Shared by the generator in `generate()` and by the loader in `anUnknownPictureFailsTheLoad`,
    // so its counters run on across tests.
    CountingNetwork m_network;

    // Runs one generation with a throwaway parent object on the stack. It spins the event loop
    // until the callback stores an outcome. `qFatal` is used because a helper that returns a value
    // cannot fail the test with `QVERIFY`.
    GenerationOutcome generate(const GenerationRequest &request, net::Api &api)
    {
        QObject page;
        ProblemGenerator generator(api, m_random, {resourceServerOf(api), &m_network});
        std::optional<GenerationOutcome> outcome;
        generator.generate(request, &page, [&](const GenerationOutcome &o) { outcome = o; });
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 60000))
            qFatal("the generation did not end");
        return *outcome;
    }

    // One random source for every generation in this test object, so each test goes on from where
    // the previous one left its draws.
    state::RandomSource m_random{41};

private Q_SLOTS:
    void initTestCase()
    {
        // `start()` returns an empty string on success, or the reason it could not start. That
        // reason becomes the skip message for the whole test case.
        if (const QString why = m_service.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_vault = std::make_unique<net::TokenVault>(m_secrets);
        net::ApiClient::Options options;
        options.settings = settingsFor(m_service.baseUrl());
        m_client = std::make_unique<net::ApiClient>(m_store, *m_vault, options);
        // The settings page of an exercise: content queries go to the content endpoint.
        m_client->setCurrentPath(QStringLiteral("/exercises/main/randomImages/settings"));
        // Content queries only reach the content endpoint when the current path is an exercise's
        // settings page. This guards that setup before any generation runs.
        QCOMPARE(m_client->endpoint(), net::Endpoint::Content);
    }

    // One row per content query with a count for each. Two rows repeat a key: one with school
    // words, and worksheet (pdf) rows whose pictures come back embedded instead of decoded.
    void everyContentQueryMakesItsProblem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("school");
        QTest::addColumn<bool>("pdf");

        QTest::newRow("words") << "randomWords" << 20 << false << false;
        QTest::newRow("school words") << "randomWords" << 20 << true << false;
        QTest::newRow("dates") << "fictionalDates" << 30 << false << false;
        QTest::newRow("images") << "randomImages" << 60 << false << false;
        QTest::newRow("abstract worksheet") << "abstractImages" << 12 << false << true;
        QTest::newRow("faces") << "namesAndFaces" << 10 << false << false;
        QTest::newRow("faces worksheet") << "namesAndFaces" << 3 << false << true;
    }
    void everyContentQueryMakesItsProblem()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(bool, school);
        QFETCH(bool, pdf);
        GenerationRequest request;
        request.exerciseKey = key;
        request.settings = {{"amount", count}};
        request.levelType = QStringLiteral("player");
        request.mode = pdf ? GenerationMode::Pdf : GenerationMode::Exercise;
        request.schoolWords = school;
        const GenerationOutcome outcome = generate(request, *m_client);
        // Shows the error text when the generation failed. If there is no error object, the
        // message is empty.
        QVERIFY2(outcome.ok(), outcome.error ? qPrintable(outcome.error->text) : "");
        const Problem &problem = *outcome.problem;
        QCOMPARE(problem.itemCount(), count);

        // Every picture is there at its size: decoded, or embedded for the worksheet.
        const auto verifyPicture = [&](const QString &img, int side) {
            // In pdf mode `img` holds a data address. Otherwise it is a key into the decoded
            // pictures of the outcome.
            const QImage image = pdf ? imageOfDataAddress(img) : outcome.pictures->image(img);
            QCOMPARE(image.size(), QSize(side, side));
        };
        switch (problem.kind) {
        case ExerciseKind::RandomWords:
            for (const QString &word : problem.words)
                QVERIFY(!word.trimmed().isEmpty());
            break;
        case ExerciseKind::FictionalDates: {
            QSet<QString> years;
            for (const DatedEvent &event : problem.events.showOnProblem) {
                QVERIFY(!event.event.isEmpty());
                years.insert(event.date);
            }
            // The number of distinct dates must equal the amount asked for, so no two shown events
            // share a date. For 30 events there must be 30 dates.
            QCOMPARE(years.size(), count);
            break;
        }
        case ExerciseKind::RandomImages:
        case ExerciseKind::AbstractImages:
            for (const TwoSided<ImageCell> &row : problem.imageRows) {
                for (const ImageCell &cell : row.showOnProblem)
                    verifyPicture(cell.img, 100);
            }
            break;
        case ExerciseKind::NamesAndFaces: {
            QSet<QString> mnNames;
            for (const Face &face : problem.faces.showOnProblem) {
                verifyPicture(face.img, 150);
                QVERIFY(!face.firstName.en.isEmpty() && !face.lastName.cyrillic.isEmpty());
                mnNames.insert(face.firstName.mn);
            }
            // Distinct `mn` first names must equal the count, so each face has its own name.
            QCOMPARE(mnNames.size(), count);
            break;
        }
        // Fails for any kind the generator returned that has no check above.
        default:
            QFAIL("no content query for this exercise");
        }
    }

    // 120 pictures at row length 4 must make 30 rows. Exactly 120 requests means each picture was
    // fetched once. A high-water mark of exactly 50 shows the limit is both reached and never
    // passed, and `open` back at 0 shows every request finished.
    void atMostFiftyPicturesAreOpenAtOnce()
    {
        m_network.mostOpen = 0;
        m_network.started = 0;
        GenerationRequest request;
        request.exerciseKey = QStringLiteral("randomImages");
        request.settings = {{"amount", 120}};
        request.levelType = QStringLiteral("school");
        request.settings.insert("rowLength", 4);
        const GenerationOutcome outcome = generate(request, *m_client);
        QVERIFY2(outcome.ok(), outcome.error ? qPrintable(outcome.error->text) : "");
        QCOMPARE(outcome.problem->imageRows.size(), 30);
        QCOMPARE(outcome.pictures->size(), 120);
        QCOMPARE(m_network.started, 120);
        QCOMPARE(m_network.mostOpen, 50);
        QCOMPARE(m_network.open, 0);
    }

    // One valid address and one unknown picture are loaded together. The unknown one makes the
    // whole load fail, and the error must start with that picture's address followed by ": ".
    void anUnknownPictureFailsTheLoad()
    {
        PictureLoader loader(m_network);
        const QString broken
            = pictureAddress(m_service.baseUrl(), QStringLiteral("img-nothing"), 100, 100);
        std::optional<PictureLoadResult> result;
        loader.load(
            {pictureAddress(m_service.baseUrl(), QStringLiteral("abs-0000abcd"), 100, 100), broken},
            GenerationMode::Exercise,
            {},
            [&](PictureLoadResult r) { result = std::move(r); });
        // Waits up to 20 seconds for the callback, processing events meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
        QVERIFY(!result->ok());
        QVERIFY2(result->error.startsWith(broken + QStringLiteral(": ")),
                 qPrintable(result->error));
    }

    void anUnreachableServiceIsTheClientsFailure()
    {
        // A port nobody listens on: the client's own transport failure comes back.
        net::ApiClient::Options options;
        // Port 1 on the loopback address, where nothing listens.
        options.settings = settingsFor(QStringLiteral("http://127.0.0.1:1"));
        state::Store store;
        net::ApiClient client(store, *m_vault, options);
        client.setCurrentPath(QStringLiteral("/exercises/main/randomWords/settings"));
        GenerationRequest request;
        request.exerciseKey = QStringLiteral("randomWords");
        request.settings = {{"amount", 10}};
        const GenerationOutcome outcome = generate(request, client);
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error);
        // A failed connection is reported as a service error that carries the client's `apiError`
        // with `transport` set, not as a failure of the generator itself.
        QCOMPARE(outcome.error->kind, GenerationError::Kind::Service);
        QVERIFY(outcome.error->apiError && outcome.error->apiError->transport);
    }
};

QTEST_MAIN(TestGenerationService)
#include "tst_generation_service.moc"
