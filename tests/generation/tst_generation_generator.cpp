// The generator as the settings page uses it, with a scripted server client and network.
#include "fake_api.h"
#include "fake_network.h"

#include "generation/content.h"
#include "generation/problem_generator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lumivo;
using namespace lumivo::generation;
using net::Operation;

// Registers Operation so that rows can carry it through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(lumivo::net::Operation)

namespace {

// The base of every picture address: it is handed to the generator and used to build the addresses
// the network is expected to see.
const QString kServer = QStringLiteral("http://pictures.test");

// The field of `data` that holds an operation's list.
QString fieldOf(Operation operation)
{
    // Inverts operationFor by trying each of the six kinds in turn; an operation that no kind uses
    // gets an empty field name.
    for (ContentKind kind : {ContentKind::Words,
                             ContentKind::SchoolWords,
                             ContentKind::HistoricDates,
                             ContentKind::Images,
                             ContentKind::AbstractImages,
                             ContentKind::Names}) {
        if (operationFor(kind) == operation)
            return answerFieldOf(kind);
    }
    return {};
}

// Defaults to a player level in exercise mode; only the image-row, face and card tests override
// these.
GenerationRequest request(const QString &key,
                          const QJsonObject &settings,
                          const QString &levelType = QStringLiteral("player"),
                          GenerationMode mode = GenerationMode::Exercise)
{
    GenerationRequest r;
    r.exerciseKey = key;
    r.settings = settings;
    r.levelType = levelType;
    r.mode = mode;
    return r;
}

// The only setting most rows send. The zero-count rows set this key to a zero, a negative number
// or a text, or leave it out.
QJsonObject amount(int count)
{
    return {{"amount", count}};
}

// A generator with its page, client and network, and what it reported.
struct Harness
{
    FakeApi api;
    HeldNetwork network;
    state::RandomSource random{31};
    // Held in a unique_ptr so that a test can destroy the page mid-run and see what the generator
    // does when its page goes.
    std::unique_ptr<QObject> page = std::make_unique<QObject>();
    // Declared after api, random and network because members are built in declaration order, and
    // the generator is handed all three while it is being built.
    ProblemGenerator generator{api, random, {kServer, &network}};

    int served = -1; // items the service answers; -1: as many as asked
    // When set, the network handler gives no answer, so picture requests stay open until cancel or
    // the page's end closes them.
    bool holdPictures = false;
    std::optional<GenerationOutcome> outcome;
    // Counts done callbacks, so a test can check that the callback ran exactly once or never.
    int doneCalls = 0;
    // Every loadingPercentChanged value, in the order it was emitted.
    QList<int> percents;

    Harness()
    {
        // Each content query is answered under the field its operation's answer belongs in. The
        // list holds as many items as the count variable asks for, or `served` items when that is
        // set.
        api.setHandler([this](const FakeApi::Call &call) -> std::optional<net::ApiResult> {
            // A missing count reads as 0, which yields an empty list.
            const int count = call.variables.value("count").toInt();
            const QJsonArray items = answer(call.operation, served < 0 ? count : served);
            return FakeApi::data({{fieldOf(call.operation), items}});
        });
        network.setHandler([this](const QUrl &url) -> std::optional<HeldNetwork::Answer> {
            if (holdPictures)
                return std::nullopt;
            // Faces are fetched at 150 and the other pictures at 100, so the PNG sent back has the
            // side the address asks for.
            const int side = url.path().contains(QLatin1String("/150/150/")) ? 150 : 100;
            return HeldNetwork::Answer{200, png(side)};
        });
        // The generator is both the sender and the context, so the connection ends with the
        // generator.
        QObject::connect(&generator,
                         &ProblemGenerator::loadingPercentChanged,
                         &generator,
                         [this](int percent) { percents.append(percent); });
    }

    // The content service's answer to one of its queries: `count` items.
    static QJsonArray answer(Operation operation, int count)
    {
        QJsonArray items;
        for (int i = 0; i < count; ++i) {
            // Items are named by prefix and index: two RandomImages items get the handlers img-0
            // and img-1, which the tests rebuild to predict addresses.
            const auto text = [i](const char *prefix) -> QString {
                return QString::fromUtf8(prefix) + QString::number(i);
            };
            // The shapes follow what the parsers accept: plain texts for words, and otherwise
            // records with word, eventName, handler or the five name fields.
            switch (operation) {
            case Operation::RandomColumnWords:
                items.append(text("w"));
                break;
            case Operation::RandomSchoolColumnWords:
                items.append(QJsonObject{{"word", text("s")}});
                break;
            case Operation::RandomHistoricDates:
                items.append(QJsonObject{{"id", i}, {"eventName", text("event ")}});
                break;
            case Operation::RandomImages:
                items.append(QJsonObject{{"id", i}, {"handler", text("img-")}});
                break;
            case Operation::RandomAbstractImages:
                items.append(QJsonObject{{"id", i}, {"handler", text("abs-")}});
                break;
            case Operation::RandomNames:
                items.append(QJsonObject{{"id", i},
                                         {"enFirstName", text("First")},
                                         {"enLastName", text("Last")},
                                         {"imageHandler", text("face-")},
                                         {"mnFirstName", text("Нэр")},
                                         {"mnLastName", text("Овог")}});
                break;
            // An operation not listed adds nothing, so its answer is an empty list.
            default:
                break;
            }
        }
        return items;
    }

    static QByteArray png(int side)
    {
        // Function-local statics build each PNG once and share it across calls; any side other
        // than 150 gets the 100 picture.
        static const QByteArray small = pngBytes(100, 100);
        static const QByteArray large = pngBytes(150, 150);
        return side == 150 ? large : small;
    }

    // Returns what generate returns, which is false when it refuses to start; the callback counts
    // itself and keeps the latest outcome.
    bool start(const GenerationRequest &r)
    {
        return generator.generate(r, page.get(), [this](const GenerationOutcome &o) {
            ++doneCalls;
            outcome = o;
        });
    }

    // Runs a generation to its end.
    const GenerationOutcome &run(const GenerationRequest &r)
    {
        // qFatal is used rather than QFAIL, since QFAIL returns from the enclosing function and
        // this one must return a reference.
        if (!start(r))
            qFatal("the generator refused to start");
        // qWaitFor keeps the event loop running for up to 20 seconds, until the callback has
        // stored an outcome.
        if (!QTest::qWaitFor([this] { return outcome.has_value(); }, 20000))
            qFatal("the generation did not end");
        // The reference points into the harness, so it stays valid only until outcome is reset or
        // the harness goes.
        return *outcome;
    }
};

// Empty when the outcome carries no error.
QString errorOf(const GenerationOutcome &outcome)
{
    return outcome.error ? outcome.error->text : QString();
}

} // namespace

class TestGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A zero, a missing amount, an amount sent as text and a negative amount are all refused the
    // same way.
    void zeroCountIsRefusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("settings");

        QTest::newRow("spoken numbers at 0") << "spokenNumbers" << amount(0);
        QTest::newRow("words without a count") << "randomWords" << QJsonObject{};
        QTest::newRow("images with a text count")
            << "randomImages" << QJsonObject{{"amount", "12"}};
        QTest::newRow("faces with a negative count") << "namesAndFaces" << amount(-3);
        QTest::newRow("cards at 0") << "speedCards" << amount(0);
    }
    void zeroCountIsRefusedBeforeAnyRequest()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, settings);
        Harness h;
        QVERIFY(h.start(request(key, settings)));
        QCOMPARE(h.doneCalls, 0); // never inside generate()
        // QTRY_COMPARE runs the event loop until the deferred refusal is delivered.
        QTRY_COMPARE(h.doneCalls, 1);
        QVERIFY(h.outcome->error);
        QCOMPARE(h.outcome->error->kind, GenerationError::Kind::ZeroCount);
        QCOMPARE(errorOf(*h.outcome), QStringLiteral("Та тоогоо оруулна уу?"));
        QVERIFY(!h.outcome->ok());
        QVERIFY(h.api.calls.isEmpty());
        QVERIFY(h.network.replies.isEmpty());
        // The refused run leaves the generator free for the next one.
        QVERIFY(!h.generator.busy());
    }

    void unknownExerciseIsRefused()
    {
        Harness h;
        const GenerationOutcome &outcome = h.run(request("chess", amount(10)));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, GenerationError::Kind::BadRequest);
        // The error text names the unknown key the request carried.
        QVERIFY(outcome.error->text.contains("chess"));
        QVERIFY(h.api.calls.isEmpty());
    }

    // Keys whose problems are only digits: decimal digits 0 to 9, or binary 0 and 1.
    void digitsAreDrawnHere_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("high");
        QTest::newRow("random numbers") << "randomNumbers" << 840 << 9;
        QTest::newRow("spoken numbers") << "spokenNumbers" << 25 << 9;
        QTest::newRow("binary numbers") << "binaryNumbers" << 1800 << 1;
    }
    void digitsAreDrawnHere()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(int, high);
        Harness h;
        const GenerationOutcome &outcome = h.run(request(key, amount(count)));
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        // exerciseKeyOf maps the problem's kind back to the key it was asked for.
        QCOMPARE(exerciseKeyOf(outcome.problem->kind), key);
        QCOMPARE(outcome.problem->digits.size(), count);
        for (int digit : outcome.problem->digits)
            QVERIFY(digit >= 0 && digit <= high);
        // Digits make no query and carry no picture set.
        QVERIFY(h.api.calls.isEmpty());
        QVERIFY(outcome.problem->pictureSet.isEmpty());
    }

    // The school flag switches randomWords to the school query. abstractImages sets the flag too
    // and still gets its own query, so the flag has no effect there.
    void contentIsAskedFreshPerKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("school");
        QTest::addColumn<Operation>("operation");

        QTest::newRow("words") << "randomWords" << false << Operation::RandomColumnWords;
        QTest::newRow("school words")
            << "randomWords" << true << Operation::RandomSchoolColumnWords;
        QTest::newRow("dates") << "fictionalDates" << false << Operation::RandomHistoricDates;
        QTest::newRow("images") << "randomImages" << false << Operation::RandomImages;
        QTest::newRow("abstract images")
            << "abstractImages" << true << Operation::RandomAbstractImages;
        QTest::newRow("faces") << "namesAndFaces" << false << Operation::RandomNames;
    }
    void contentIsAskedFreshPerKind()
    {
        QFETCH(QString, key);
        QFETCH(bool, school);
        QFETCH(Operation, operation);
        Harness h;
        GenerationRequest r = request(key, amount(12));
        r.schoolWords = school;
        const GenerationOutcome &outcome = h.run(r);
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        QCOMPARE(h.api.calls.size(), 1);
        const FakeApi::Call &call = h.api.calls.first();
        QCOMPARE(call.operation, operation);
        // The query carries nothing but the count, and it is made with the NoCache policy.
        QCOMPARE(call.variables, QJsonObject({{"count", 12}}));
        QCOMPARE(call.policy, std::optional<net::FetchPolicy>(net::FetchPolicy::NoCache));
        QCOMPARE(outcome.problem->itemCount(), 12);
    }

    void wordsAndEventsKeepTheServiceOrder()
    {
        Harness h;
        GenerationRequest r = request("randomWords", amount(5));
        r.schoolWords = true;
        // School words come back in the order they were served: s0 to s4.
        QCOMPARE(h.run(r).problem->words, QStringList({"s0", "s1", "s2", "s3", "s4"}));

        Harness dates;
        // The dates answer carries only id and eventName, so every date compared below comes from
        // the generator itself.
        const Problem problem = *dates.run(request("fictionalDates", amount(30))).problem;
        QSet<QString> years;
        for (qsizetype i = 0; i < problem.events.size(); ++i) {
            QCOMPARE(problem.events.showOnProblem.at(i).event, QStringLiteral("event %1").arg(i));
            years.insert(problem.events.showOnProblem.at(i).date);
        }
        // 30 events carry 30 different dates.
        QCOMPARE(years.size(), 30);
    }

    // rowLength 4 is sent with every row but is honoured only for school levels in exercise mode.
    // Other runs use 5, and the last row takes whatever is left.
    void imageRowsFollowTheRun_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("levelType");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowLength");

        QTest::newRow("a level of 10") << "randomImages" << 10 << "student" << false << 2 << 5;
        // 600 pictures in rows of 4 make 150 rows.
        QTest::newRow("school 600 by 4") << "randomImages" << 600 << "school" << false << 150 << 4;
        // A player level keeps rows of 5: 800 / 5 = 160.
        QTest::newRow("athlete 800 ignores 4")
            << "randomImages" << 800 << "player" << false << 160 << 5;
        QTest::newRow("abstract 550") << "abstractImages" << 550 << "school" << false << 110 << 5;
        // A worksheet ignores 4 even for school: 12 pictures make rows of 5, 5 and 2.
        QTest::newRow("school worksheet") << "randomImages" << 12 << "school" << true << 3 << 5;
        QTest::newRow("abstract worksheet") << "abstractImages" << 7 << "player" << true << 2 << 5;
    }
    void imageRowsFollowTheRun()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, levelType);
        QFETCH(bool, pdf);
        QFETCH(int, rows);
        QFETCH(int, rowLength);
        Harness h;
        const GenerationOutcome &outcome
            = h.run(request(key,
                            {{"amount", count}, {"rowLength", 4}},
                            levelType,
                            pdf ? GenerationMode::Pdf : GenerationMode::Exercise));
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        const Problem &problem = *outcome.problem;
        QCOMPARE(problem.imageRows.size(), rows);
        const QString prefix = key == QLatin1String("randomImages") ? "img-" : "abs-";
        int next = 0;
        for (const TwoSided<ImageCell> &row : problem.imageRows) {
            // Every row but the last is full; the last may be shorter.
            QVERIFY(row.size() == rowLength || &row == &problem.imageRows.last());
            // next counts cells in layout order and indexes the network's request list, so
            // pictures are fetched in the order they are laid out.
            for (const ImageCell &cell : row.showOnProblem) {
                const QString address
                    = QStringLiteral("%1/images/100/100/1/%2%3").arg(kServer, prefix).arg(next);
                QCOMPARE(h.network.urls.at(next).toString(), address);
                // A worksheet embeds the picture bytes as a base64 data URI; an exercise keeps the
                // address and looks the picture up by it.
                if (pdf)
                    QCOMPARE(cell.img,
                             QStringLiteral("data:image;base64,")
                                 + QString::fromLatin1(Harness::png(100).toBase64()));
                else
                    QCOMPARE(cell.img, address);
                ++next;
            }
        }
        QCOMPARE(next, count);
        // No more than 50 picture requests were open at once, even for 800 pictures.
        QVERIFY(h.network.mostOpen <= 50);

        if (pdf) {
            // A worksheet keeps no pictures waiting, so there is no token to check.
            QVERIFY(problem.pictureSet.isEmpty());
            return;
        }
        // Every picture is decoded and waits for the run under the problem's token.
        QCOMPARE(outcome.pictures->size(), count);
        QCOMPARE(
            outcome.pictures->image(problem.imageRows.first().showOnProblem.first().img).size(),
            QSize(100, 100));
        QVERIFY(!problem.pictureSet.isEmpty());
        // take hands back the same shared cache the outcome holds, and removes it from the shelf.
        QCOMPARE(PictureShelf::take(problem.pictureSet), outcome.pictures);
    }

    void facesCarryDistinctGivenNames_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("exercise") << false;
        QTest::newRow("worksheet") << true;
    }
    // 75 faces keep the answer's order and names. firstName.cyrillic holds mnFirstName, while
    // firstName.mn must be non-empty and differ from face to face.
    void facesCarryDistinctGivenNames()
    {
        QFETCH(bool, pdf);
        Harness h;
        const GenerationOutcome &outcome
            = h.run(request("namesAndFaces",
                            amount(75),
                            "player",
                            pdf ? GenerationMode::Pdf : GenerationMode::Exercise));
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        const TwoSided<Face> &faces = outcome.problem->faces;
        QCOMPARE(faces.size(), 75);
        QSet<QString> mnNames;
        for (qsizetype k = 0; k < faces.size(); ++k) {
            const Face &face = faces.showOnProblem.at(k);
            QCOMPARE(face.firstName.en, QStringLiteral("First%1").arg(k));
            QCOMPARE(face.firstName.cyrillic, QStringLiteral("Нэр%1").arg(k));
            QCOMPARE(face.lastName.cyrillic, QStringLiteral("Овог%1").arg(k));
            // Face k is fetched k-th, at side 150.
            QCOMPARE(h.network.urls.at(k).toString(),
                     QStringLiteral("%1/images/150/150/1/face-%2").arg(kServer).arg(k));
            // A worksheet embeds the face as a data URI; an exercise decodes it, and looking it up
            // by its address gives 150 by 150.
            if (pdf)
                QVERIFY(face.img.startsWith(QLatin1String("data:image;base64,")));
            else
                QCOMPARE(outcome.pictures->image(face.img).size(), QSize(150, 150));
            QVERIFY(!face.firstName.mn.isEmpty());
            mnNames.insert(face.firstName.mn);
        }
        QCOMPARE(mnNames.size(), 75);
    }

    // The service answers fewer than the 30 asked; the problem holds just what came, and even no
    // items at all is a success.
    void fewerItemsThanAskedAreUsed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("served");
        QTest::newRow("words") << "randomWords" << 4;
        QTest::newRow("dates") << "fictionalDates" << 11;
        QTest::newRow("images") << "randomImages" << 7;
        QTest::newRow("faces") << "namesAndFaces" << 3;
        QTest::newRow("nothing at all") << "abstractImages" << 0;
    }
    void fewerItemsThanAskedAreUsed()
    {
        QFETCH(QString, key);
        QFETCH(int, served);
        Harness h;
        h.served = served;
        const GenerationOutcome &outcome = h.run(request(key, amount(30)));
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        QCOMPARE(outcome.problem->itemCount(), served);
    }

    void serviceFailuresArePassedOn_data()
    {
        QTest::addColumn<bool>("transport");
        QTest::newRow("graphql error") << false;
        QTest::newRow("no connection") << true;
    }
    void serviceFailuresArePassedOn()
    {
        QFETCH(bool, transport);
        Harness h;
        // Either a transport failure or a GraphQL error in the result; both must surface as a
        // Service error carrying the ApiError received.
        net::ApiError error;
        if (transport)
            error.transport = net::TransportError{0, 1, QStringLiteral("Connection refused"), {}};
        else
            error.graphQLErrors.append({QStringLiteral("Boom"), QStringLiteral("internal"), {}});
        // Replaces the default handler, so the single query gets the error.
        h.api.setHandler([error](const FakeApi::Call &) {
            net::ApiResult result;
            result.error = error;
            return std::optional<net::ApiResult>(result);
        });
        const GenerationOutcome &outcome = h.run(request("randomImages", amount(10)));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, GenerationError::Kind::Service);
        QVERIFY(outcome.error->apiError.has_value());
        QCOMPARE(outcome.error->apiError->firstCode(), error.firstCode());
        QCOMPARE(outcome.error->apiError->transport.has_value(), transport);
        // A failed query ends the run before any picture is asked for.
        QVERIFY(h.network.replies.isEmpty());
    }

    void unreadableAnswersFail_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("data");
        // A text in place of the list, a missing field and a face without its picture each fail
        // parsing, which ends in BadAnswer.
        QTest::newRow("images not a list")
            << "randomImages" << QJsonObject{{"randomImages", "oops"}};
        QTest::newRow("no answer field") << "randomWords" << QJsonObject{};
        QTest::newRow("face without picture")
            << "namesAndFaces"
            << QJsonObject{{"randomNames",
                            QJsonArray{QJsonObject{{"enFirstName", "A"},
                                                   {"enLastName", "B"},
                                                   {"mnFirstName", "А"},
                                                   {"mnLastName", "Б"}}}}};
    }
    void unreadableAnswersFail()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, data);
        Harness h;
        h.api.setHandler([data](const FakeApi::Call &) {
            return std::optional<net::ApiResult>(FakeApi::data(data));
        });
        const GenerationOutcome &outcome = h.run(request(key, amount(5)));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, GenerationError::Kind::BadAnswer);
        QVERIFY(h.network.replies.isEmpty());
    }

    void aFailedPictureFailsTheGeneration()
    {
        Harness h;
        h.network.setHandler([](const QUrl &url) {
            // Picture 62 of 80, img-61, gets a 404 with no body while the rest load.
            const bool broken = url.path().endsWith(QLatin1String("/img-61"));
            return std::optional<HeldNetwork::Answer>(
                {broken ? 404 : 200, broken ? QByteArray() : Harness::png(100)});
        });
        const GenerationOutcome &outcome = h.run(request("randomImages", amount(80)));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, GenerationError::Kind::PictureLoad);
        // The message names the path of the picture that failed.
        QVERIFY2(outcome.error->text.contains("/img-61"), qPrintable(outcome.error->text));
        QVERIFY(!outcome.problem);
        // The percentage is reset, and a 0 is emitted even though the run failed.
        QCOMPARE(h.generator.loadingPercent(), 0);
        QCOMPARE(h.percents.last(), 0);
        // No pictures are left waiting on the shelf.
        QCOMPARE(PictureShelf::size(), 0);
    }

    void percentageGrowsThenReturnsToZero()
    {
        Harness h;
        const GenerationOutcome &outcome = h.run(request("randomImages", amount(120)));
        QVERIFY(outcome.ok());
        // At least one rising value, then 100, then 0.
        QVERIFY(h.percents.size() >= 3);
        QCOMPARE(h.percents.last(), 0);
        QCOMPARE(h.percents.at(h.percents.size() - 2), 100);
        // Values rise strictly up to 100, so no value is emitted twice in a row.
        for (qsizetype i = 1; i < h.percents.size() - 1; ++i)
            QVERIFY(h.percents.at(i) > h.percents.at(i - 1));
        // 1 of 120 is 0 %, 2 of 120 is 1 %: the first published value.
        QCOMPARE(h.percents.first(), 1);
        QCOMPARE(h.generator.loadingPercent(), 0);
    }

    void cancelFailsWithCanceled()
    {
        Harness h;
        // Pictures never answer, so the run sits with its requests open.
        h.holdPictures = true;
        QSignalSpy busy(&h.generator, &ProblemGenerator::busyChanged);
        QVERIFY(h.start(request("randomImages", amount(60))));
        // 50 requests open and no more, as no picture ever completes.
        QTRY_COMPARE(h.network.replies.size(), 50);
        h.generator.cancel();
        // cancel calls the callback itself, before returning, exactly once.
        QCOMPARE(h.doneCalls, 1);
        QVERIFY(h.outcome->error);
        QCOMPARE(h.outcome->error->kind, GenerationError::Kind::Canceled);
        QCOMPARE(errorOf(*h.outcome), QStringLiteral("canceled"));
        QCOMPARE(h.network.openCount(), 0);
        QVERIFY(!h.generator.busy());
        // busyChanged fired once on start and once on cancel.
        QCOMPARE(busy.size(), 2);
        // Waiting 50 ms shows no second callback and no new request after cancel.
        QTest::qWait(50);
        QCOMPARE(h.doneCalls, 1);
        QCOMPARE(h.network.replies.size(), 50);
    }

    void aPageThatLeavesHearsNothing_data()
    {
        QTest::addColumn<bool>("whileAsking");
        QTest::newRow("while pictures load") << false;
        QTest::newRow("while the service is asked") << true;
    }
    // Destroying the page ends the generation silently at either stage: no callback, open requests
    // closed, percentage at 0.
    void aPageThatLeavesHearsNothing()
    {
        QFETCH(bool, whileAsking);
        Harness h;
        h.holdPictures = true;
        if (whileAsking)
            h.api.setHandler({}); // the question stays unanswered
        QVERIFY(h.start(request("randomImages", amount(60))));
        if (whileAsking)
            QTRY_COMPARE(h.api.calls.size(), 1);
        else
            QTRY_COMPARE(h.network.replies.size(), 50);

        // Only the page object goes; the generator and its callback live on.
        h.page.reset();
        QVERIFY(!h.generator.busy());
        QCOMPARE(h.network.openCount(), 0);
        QTest::qWait(50);
        if (whileAsking) // a late answer finds the generation gone
            h.api.reply(
                0, FakeApi::data({{"randomImages", Harness::answer(Operation::RandomImages, 60)}}));
        QTest::qWait(50);
        // Neither the abandoned run nor the late answer reaches the callback.
        QCOMPARE(h.doneCalls, 0);
        QCOMPARE(h.network.openCount(), 0);
        QCOMPARE(h.generator.loadingPercent(), 0);
    }

    void oneGenerationAtATime()
    {
        Harness h;
        QVERIFY(h.start(request("randomNumbers", amount(10))));
        QVERIFY(h.generator.busy());
        // A second start while busy returns false, and its callback must never run.
        QVERIFY(!h.generator.generate(
            request("randomNumbers", amount(5)), h.page.get(), [](const GenerationOutcome &) {
                QFAIL("a second start ran");
            }));
        QTRY_COMPARE(h.doneCalls, 1);
        QCOMPARE(h.outcome->problem->digits.size(), 10);
        // Cleared so that run() waits for the new outcome rather than returning the old one at
        // once.
        h.outcome.reset();
        QCOMPARE(h.run(request("binaryNumbers", amount(4))).problem->digits.size(), 4);
    }

    void cardsAreDealtFromTheProgram_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QList<int>>("decks");

        // 52 speed cards are one deck; 60 random cards are a full deck of 52 and then 8; a
        // worksheet of 10 is one deck of 10.
        QTest::newRow("speed cards") << "speedCards" << 52 << false << QList<int>{52};
        QTest::newRow("random cards") << "randomCards" << 60 << false << QList<int>{52, 8};
        QTest::newRow("worksheet") << "randomCards" << 10 << true << QList<int>{10};
    }
    void cardsAreDealtFromTheProgram()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(bool, pdf);
        QFETCH(QList<int>, decks);
        Harness h;
        const GenerationOutcome &outcome = h.run(request(
            key, amount(count), "player", pdf ? GenerationMode::Pdf : GenerationMode::Exercise));
        QVERIFY2(outcome.ok(), qPrintable(errorOf(outcome)));
        QList<int> sizes;
        for (const QList<PlayingCard> &deck : outcome.problem->decks)
            sizes.append(int(deck.size()));
        QCOMPARE(sizes, decks);
        // Cards make no query and fetch no picture.
        QVERIFY(h.api.calls.isEmpty());
        QVERIFY(h.network.replies.isEmpty());
        // The card pictures are decoded in either mode; only a run keeps them waiting.
        QCOMPARE(outcome.pictures->size(), 52);
        QCOMPARE(outcome.problem->pictureSet.isEmpty(), pdf);
        // Clears the waiting set that the exercise row left on the shelf.
        PictureShelf::take(outcome.problem->pictureSet);
    }

    void picturesWaitForTheRunThatTakesThem()
    {
        Harness h;
        // Returns the token and a weak pointer, so the lambda's result owns no pictures and the
        // test can watch them be freed.
        const auto generate = [&h](const QString &key) {
            h.outcome.reset();
            const GenerationOutcome &outcome = h.run(request(key, amount(5)));
            return std::make_pair(outcome.problem->pictureSet,
                                  std::weak_ptr<const PictureCache>(outcome.pictures));
        };
        const auto [firstToken, first] = generate("randomImages");
        const auto [secondToken, second] = generate("abstractImages");
        h.outcome.reset();
        // A page keeps one set waiting: the newer replaces the older, which is freed.
        QVERIFY(first.expired());
        // The replaced set's token no longer redeems anything.
        QVERIFY(!PictureShelf::take(firstToken));
        QCOMPARE(PictureShelf::size(), 1);

        // The run owns what it took: the page going no longer frees it, the run going does.
        SharedPictures run = PictureShelf::take(secondToken);
        QVERIFY(run);
        QCOMPARE(run->size(), 5);
        QCOMPARE(PictureShelf::size(), 0);
        h.page.reset();
        QVERIFY(!second.expired());
        run.reset();
        QVERIFY(second.expired());
    }

    // Pictures that nobody takes stay on the shelf until the page is destroyed.
    void picturesNobodyTookGoWithThePage()
    {
        Harness h;
        h.run(request("namesAndFaces", amount(5)));
        const std::weak_ptr<const PictureCache> pictures = h.outcome->pictures;
        // Drops the outcome's pointer, so only the shelf still holds the cache.
        h.outcome.reset();
        QCOMPARE(PictureShelf::size(), 1);
        QVERIFY(!pictures.expired());
        h.page.reset();
        QCOMPARE(PictureShelf::size(), 0);
        QVERIFY(pictures.expired());
    }
};

QTEST_MAIN(TestGenerator)
#include "tst_generation_generator.moc"
