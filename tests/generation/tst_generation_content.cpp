// Content answers read into plain values, and the addresses of their pictures.
#include "generation/content.h"

#include <QJsonDocument>
#include <QTest>

using namespace lumivo;
using namespace lumivo::generation;

// Registers ContentKind with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to store the enum in a data row.
Q_DECLARE_METATYPE(lumivo::generation::ContentKind)

namespace {
// Parses the row's bytes and returns the top-level object. Bytes that are not a JSON object yield
// an empty object, which the parser then reports as a missing field.
QJsonObject dataFrom(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

// Each slot with a _data twin runs once for every row that the twin adds, and reads the row's
// columns back with QFETCH under the same names.
class TestContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row for each of the six content kinds, pairing the kind with the operation name it is
    // sent as and the field of data that its list comes back in.
    void eachDrawIsItsOwnQuery_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");

        QTest::newRow("words") << ContentKind::Words << "RANDOM_COLUMN_WORDS"
                               << "randomColumnWords";
        QTest::newRow("school words") << ContentKind::SchoolWords << "RANDOM_SCHOOL_COLUMN_WORDS"
                                      << "randomSchoolColumnWords";
        QTest::newRow("events") << ContentKind::HistoricDates << "RANDOM_HISTORIC_DATES"
                                << "randomHistoricDates";
        QTest::newRow("images") << ContentKind::Images << "RANDOM_IMAGES"
                                << "randomImages";
        QTest::newRow("abstract") << ContentKind::AbstractImages << "RANDOM_ABSTRACT_IMAGES"
                                  << "randomAbstractImages";
        QTest::newRow("names") << ContentKind::Names << "RANDOM_NAMES"
                               << "randomNames";
    }
    void eachDrawIsItsOwnQuery()
    {
        QFETCH(ContentKind, kind);
        QFETCH(QString, operation);
        QFETCH(QString, field);
        // operationFor picks the kind's operation, and operationInfo looks up its description,
        // whose name, default policy and endpoint are compared below.
        const net::OperationInfo &info = net::operationInfo(operationFor(kind));
        QCOMPARE(info.name, operation);
        QCOMPARE(answerFieldOf(kind), field);
        // Each run gets fresh content: nothing is answered from the cache.
        QCOMPARE(info.defaultPolicy, net::FetchPolicy::NoCache);
        // servedBy is optional, so it is compared against an engaged optional: an absent endpoint
        // fails just as a wrong one does.
        QCOMPARE(info.servedBy, std::optional<net::Endpoint>(net::Endpoint::Content));
    }

    // Rows cover the three shapes a list can take: plain texts, records with a word or eventName,
    // and records with a handler. They also cover lists shorter and longer than the count asked.
    void textsAreReadInOrder_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("plain words")
            << ContentKind::Words << QByteArray(R"({"randomColumnWords": ["ном", "алим", "ус"]})")
            << 3 << QStringList{"ном", "алим", "ус"};
        // Only the word key of each record is read: the __typename key is ignored, and the second
        // record needs nothing but word.
        QTest::newRow("school words from records")
            << ContentKind::SchoolWords
            << QByteArray(R"({"randomSchoolColumnWords": [{"word": "ном", "__typename": "W"},
                                                          {"word": "ус"}]})")
            << 2 << QStringList{"ном", "ус"};
        // The id is a text in one record and a number in the other, and both parse, so the id's
        // type has no bearing on the texts.
        QTest::newRow("event names")
            << ContentKind::HistoricDates
            << QByteArray(R"({"randomHistoricDates": [{"id": "1", "eventName": "A bridge opens"},
                                                      {"id": 2, "eventName": "A king is crowned"}]})")
            << 2 << QStringList{"A bridge opens", "A king is crowned"};
        QTest::newRow("picture handlers")
            << ContentKind::Images
            << QByteArray(R"({"randomImages": [{"id": "1", "handler": "img-1f34e"},
                                               {"id": "2", "handler": "img-1f697"}]})")
            << 2 << QStringList{"img-1f34e", "img-1f697"};
        // Asking for 10 and getting 1 is not an error: the single handler comes back alone.
        QTest::newRow("fewer than asked")
            << ContentKind::AbstractImages
            << QByteArray(R"({"randomAbstractImages": [{"handler": "abs-1"}]})") << 10
            << QStringList{"abs-1"};
        // An empty list is a success with no texts, even with 5 asked.
        QTest::newRow("none") << ContentKind::Words << QByteArray(R"({"randomColumnWords": []})")
                              << 5 << QStringList{};
        // With a count of 2, the list of three keeps its first two items in order and drops "c".
        QTest::newRow("more than asked are cut")
            << ContentKind::Words << QByteArray(R"({"randomColumnWords": ["a", "b", "c"]})") << 2
            << QStringList{"a", "b"};
    }
    void textsAreReadInOrder()
    {
        QFETCH(ContentKind, kind);
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(QStringList, texts);
        const Parsed<QStringList> parsed = parseTexts(kind, dataFrom(data), count);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error));
        QCOMPARE(*parsed, texts);
    }

    // Each error names where the fault is: the answer field, then [index] and .key for the item,
    // then a colon and what is wrong with it.
    void malformedAnswersFailClearly_data()
    {
        QTest::addColumn<ContentKind>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");

        QTest::newRow("no list") << ContentKind::Words << QByteArray("{}")
                                 << "randomColumnWords: missing";
        // A key present with null gives "not a list", not "missing": only an absent key is
        // missing.
        QTest::newRow("null list")
            << ContentKind::Words << QByteArray(R"({"randomColumnWords": null})")
            << "randomColumnWords: not a list";
        QTest::newRow("a record for a list")
            << ContentKind::Images << QByteArray(R"({"randomImages": {"handler": "a"}})")
            << "randomImages: not a list";
        // Item 0, "a", is accepted; the error gives index 1, the first item that is not a text.
        QTest::newRow("a number for a word")
            << ContentKind::Words << QByteArray(R"({"randomColumnWords": ["a", 7]})")
            << "randomColumnWords[1]: not a text";
        QTest::newRow("a text for a record")
            << ContentKind::SchoolWords << QByteArray(R"({"randomSchoolColumnWords": ["ном"]})")
            << "randomSchoolColumnWords[0]: not a record";
        QTest::newRow("record without its word")
            << ContentKind::SchoolWords << QByteArray(R"({"randomSchoolColumnWords": [{"id": 1}]})")
            << "randomSchoolColumnWords[0].word: missing";
        QTest::newRow("event name a number")
            << ContentKind::HistoricDates
            << QByteArray(R"({"randomHistoricDates": [{"eventName": 1066}]})")
            << "randomHistoricDates[0].eventName: not a text";
        // An empty handler is refused with its own message, apart from a handler that is not a
        // picture name.
        QTest::newRow("empty handler")
            << ContentKind::Images << QByteArray(R"({"randomImages": [{"handler": ""}]})")
            << "randomImages[0].handler: empty";
        // ".." is refused as a picture name even though it holds no slash.
        QTest::newRow("handler that climbs")
            << ContentKind::AbstractImages
            << QByteArray(R"({"randomAbstractImages": [{"handler": ".."}]})")
            << "randomAbstractImages[0].handler: not a picture name";
    }
    void malformedAnswersFailClearly()
    {
        QFETCH(ContentKind, kind);
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        // The count of 10 is above every row's list length, so every item is examined and none is
        // cut before the error.
        const Parsed<QStringList> parsed = parseTexts(kind, dataFrom(data), 10);
        QVERIFY(!parsed.ok());
        QCOMPARE(parsed.error, error);
    }

    // An empty error column marks a row that must parse. Other rows stop once their message
    // matches, so their persons column is unused.
    void personsAreReadWhole_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("error");

        // Two complete persons; the second is the one compared whole after parsing.
        const QByteArray two = R"({"randomNames": [
            {"id": "1", "enFirstName": "Anna", "enLastName": "Lee", "imageHandler": "face-00000001",
             "mnFirstName": "Анна", "mnLastName": "Ли"},
            {"id": "2", "enFirstName": "Bat", "enLastName": "Dorj", "imageHandler": "face-00000002",
             "mnFirstName": "Бат", "mnLastName": "Дорж"}]})";
        QTest::newRow("two persons") << two << 2 << "";
        // One person lacking imageHandler fails the whole list rather than being skipped.
        QTest::newRow("no picture")
            << QByteArray(R"({"randomNames": [{"enFirstName": "A", "enLastName": "B",
                              "mnFirstName": "А", "mnLastName": "Б"}]})")
            << 0 << "randomNames[0].imageHandler: missing";
        QTest::newRow("last name a number")
            << QByteArray(R"({"randomNames": [{"enFirstName": "A", "enLastName": "B",
                              "imageHandler": "f", "mnFirstName": "А", "mnLastName": 5}]})")
            << 0 << "randomNames[0].mnLastName: not a text";
        QTest::newRow("not a list")
            << QByteArray(R"({"randomNames": "Anna"})") << 0 << "randomNames: not a list";
    }
    void personsAreReadWhole()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, persons);
        QFETCH(QString, error);
        const Parsed<QList<PersonAnswer>> parsed = parsePersons(dataFrom(data), 10);
        // Comparing the error first also checks the success rows: an empty expected text means
        // parsing left no error.
        QCOMPARE(parsed.error, error);
        if (!parsed.ok())
            return;
        QCOMPARE(parsed->size(), persons);
        // The expected person takes enFirstName, enLastName, imageHandler, mnFirstName and
        // mnLastName in that order; the answer's id has no place in it.
        const PersonAnswer expected{"Bat", "Dorj", "face-00000002", "Бат", "Дорж"};
        // Only the "two persons" row gets here, and index 1 checks that the persons keep the
        // answer's order.
        QCOMPARE(parsed->at(1), expected);
    }

    // Each expected address is the server, then /images/<side>/<side>/1/, then the handler
    // percent-encoded as one path segment.
    void pictureAddressesKeepTheHandlerOneSegment_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("address");

        // Side 100 with img-1f34e gives .../images/100/100/1/img-1f34e: a handler of plain
        // characters is left as it is.
        QTest::newRow("image") << "http://127.0.0.1:4000"
                               << "img-1f34e" << 100
                               << "http://127.0.0.1:4000/images/100/100/1/img-1f34e";
        QTest::newRow("face") << "https://pictures.test"
                              << "face-0a1b2c3d" << 150
                              << "https://pictures.test/images/150/150/1/face-0a1b2c3d";
        QTest::newRow("server with a slash")
            << "http://host/pics/"
            << "abs-1" << 100 << "http://host/pics/images/100/100/1/abs-1";
        // The slashes become %2F, so "a/../b" is sent as the single segment a%2F..%2Fb.
        QTest::newRow("slash in a handler")
            << "http://host"
            << "a/../b" << 100 << "http://host/images/100/100/1/a%2F..%2Fb";
        // ?, # and the space become %3F, %23 and %20, so none of them starts a query or a
        // fragment.
        QTest::newRow("query and fragment")
            << "http://host"
            << "a?b#c d" << 100 << "http://host/images/100/100/1/a%3Fb%23c%20d";
        // Non-ASCII handlers are encoded by their UTF-8 bytes, two for each Cyrillic letter here.
        QTest::newRow("cyrillic") << "http://host"
                                  << "ном" << 100
                                  << "http://host/images/100/100/1/%D0%BD%D0%BE%D0%BC";
    }
    void pictureAddressesKeepTheHandlerOneSegment()
    {
        QFETCH(QString, server);
        QFETCH(QString, handler);
        QFETCH(int, side);
        QFETCH(QString, address);
        QCOMPARE(pictureAddress(server, handler, side, side), address);
        // As the network sends it, the last segment of the path is the whole handler.
        const QString path = QUrl(address).path(QUrl::FullyEncoded);
        // For the slash row the encoded path ends in a%2F..%2Fb; the text after the last '/'
        // decodes back to a/../b, the whole handler.
        QCOMPARE(QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8()), handler);
    }
};

QTEST_GUILESS_MAIN(TestContent)
#include "tst_generation_content.moc"
