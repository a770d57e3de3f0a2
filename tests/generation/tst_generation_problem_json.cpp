// A Problem travels to the run as JSON route state: it must come back the same, with both
// sides of its entries linked again, and route state that is not a problem must be refused.
#include "generation/arrangement.h"
#include "generation/deck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace lumivo;
using namespace lumivo::generation;

Q_DECLARE_METATYPE(lumivo::generation::Problem)

namespace {

Problem sample(ExerciseKind kind)
{
    state::RandomSource random(29);
    Problem problem;
    problem.kind = kind;
    switch (kind) {
    case ExerciseKind::RandomNumbers:
    case ExerciseKind::SpokenNumbers:
        problem.digits = drawDigits(40, 0, 9, random);
        break;
    case ExerciseKind::BinaryNumbers:
        problem.digits = drawDigits(40, 0, 1, random);
        break;
    case ExerciseKind::RandomWords:
        problem.words = QStringList{"алим", "ном", "", "two words"};
        break;
    case ExerciseKind::FictionalDates:
        // Two events that read alike: only the indices tell them apart.
        problem.events
            = dateEvents({"A king is crowned", "A bridge opens", "A king is crowned"}, random);
        break;
    case ExerciseKind::RandomImages:
    case ExerciseKind::AbstractImages: {
        QStringList pictures;
        for (int i = 0; i < 12; ++i)
            pictures.append(QStringLiteral("http://pictures.test/images/100/100/1/img-%1").arg(i));
        problem.imageRows = arrangeRows(pictures, 5, random);
        problem.pictureSet = QStringLiteral("pictures-7");
        break;
    }
    case ExerciseKind::NamesAndFaces:
        problem.faces = buildFaces(
            {{"Anna", "Lee", "face-1", "Анна", "Ли"}, {"Bat", "Dorj", "face-2", "Бат", "Дорж"}},
            QStringLiteral("http://pictures.test"),
            {"Алтан-Од", "Сараа", "Номин"},
            random);
        break;
    case ExerciseKind::SpeedCards:
    case ExerciseKind::RandomCards:
        problem.decks = dealDecks(60, random);
        break;
    }
    return problem;
}

// The route state as the router keeps it: parsed from its own text.
QJsonObject throughText(const QJsonObject &json)
{
    return QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
}

} // namespace

class TestProblemJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindComesBackTheSame_data()
    {
        QTest::addColumn<Problem>("problem");
        for (const char *key : {"randomNumbers",
                                "spokenNumbers",
                                "binaryNumbers",
                                "randomWords",
                                "fictionalDates",
                                "randomImages",
                                "abstractImages",
                                "namesAndFaces",
                                "speedCards",
                                "randomCards"}) {
            QTest::newRow(key) << sample(*exerciseKindOf(QString::fromLatin1(key)));
        }
    }
    void everyKindComesBackTheSame()
    {
        QFETCH(Problem, problem);
        const QJsonObject json = throughText(problem.toJson());
        QCOMPARE(json.value("exerciseKey").toString(), exerciseKeyOf(problem.kind));
        const Parsed<Problem> back = Problem::fromJson(json);
        QVERIFY2(back.ok(), qPrintable(back.error));
        QVERIFY(*back == problem);
        QCOMPARE(back->itemCount(), problem.itemCount());
        QVERIFY(problem.itemCount() > 0);
    }

    void answerSideIsTheProblemSideByIndex()
    {
        const Problem problem = sample(ExerciseKind::FictionalDates);
        const QJsonObject json = problem.toJson();
        // The answer side travels as places on the problem side, not as copies.
        const QJsonArray answer = json.value("showOnAnswer").toArray();
        QCOMPARE(answer.size(), 3);
        QVERIFY(answer.at(0).isDouble());

        const Parsed<Problem> back = Problem::fromJson(json);
        QVERIFY(back.ok());
        for (qsizetype i = 0; i < back->events.size(); ++i) {
            const int index = back->events.problemIndexOfAnswer(i);
            QCOMPARE(index, problem.events.problemIndexOfAnswer(i));
            QCOMPARE(&back->events.answerAt(i), &back->events.showOnProblem.at(index));
        }
    }

    void faceNamesHaveTheirFields()
    {
        const QJsonObject face = sample(ExerciseKind::NamesAndFaces)
                                     .toJson()
                                     .value("showOnProblem")
                                     .toArray()
                                     .at(0)
                                     .toObject();
        QCOMPARE(face.value("firstName").toObject().keys(), QStringList({"cyrillic", "en", "mn"}));
        QCOMPARE(face.value("lastName").toObject().keys(), QStringList({"cyrillic", "en"}));
        QCOMPARE(face.value("img").toString(),
                 QStringLiteral("http://pictures.test/images/150/150/1/face-1"));
    }

    void malformedStateIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("where");

        QTest::newRow("not a record") << QByteArray("[1, 2]") << "problem";
        QTest::newRow("no key") << QByteArray(R"({"digits": [1]})") << "exerciseKey";
        QTest::newRow("unknown key") << QByteArray(R"({"exerciseKey": "chess"})") << "exerciseKey";
        QTest::newRow("digit too big")
            << QByteArray(R"({"exerciseKey": "randomNumbers", "digits": [1, 10]})") << "digits[1]";
        QTest::newRow("bit too big")
            << QByteArray(R"({"exerciseKey": "binaryNumbers", "digits": [0, 2]})") << "digits[1]";
        QTest::newRow("digits missing")
            << QByteArray(R"({"exerciseKey": "spokenNumbers"})") << "digits";
        QTest::newRow("word not a text")
            << QByteArray(R"({"exerciseKey": "randomWords", "words": ["a", 3]})") << "words[1]";
        QTest::newRow("answer side missing") << QByteArray(R"({"exerciseKey": "fictionalDates",
                              "showOnProblem": [{"date": "1043", "event": "e"}]})")
                                             << "showOnAnswer";
        QTest::newRow("answer index twice") << QByteArray(R"({"exerciseKey": "fictionalDates",
                              "showOnProblem": [{"date": "1043", "event": "e"},
                                                {"date": "1044", "event": "f"}],
                              "showOnAnswer": [1, 1]})")
                                            << "showOnAnswer[1]";
        QTest::newRow("answer index outside") << QByteArray(R"({"exerciseKey": "fictionalDates",
                              "showOnProblem": [{"date": "1043", "event": "e"}],
                              "showOnAnswer": [1]})")
                                              << "showOnAnswer[0]";
        QTest::newRow("answer side shorter") << QByteArray(R"({"exerciseKey": "fictionalDates",
                              "showOnProblem": [{"date": "1043", "event": "e"},
                                                {"date": "1044", "event": "f"}],
                              "showOnAnswer": [0]})")
                                             << "showOnAnswer";
        QTest::newRow("date not a year") << QByteArray(R"({"exerciseKey": "fictionalDates",
                              "showOnProblem": [{"date": "10a3", "event": "e"}],
                              "showOnAnswer": [0]})")
                                         << "showOnProblem[0].date";
        QTest::newRow("cell out of place") << QByteArray(R"({"exerciseKey": "randomImages",
                              "showOnProblem": [[{"img": "a", "position": 2}]],
                              "showOnAnswer": [[0]]})")
                                           << "showOnProblem[0][0]";
        QTest::newRow("rows of answers missing") << QByteArray(R"({"exerciseKey": "abstractImages",
                              "showOnProblem": [[{"img": "a", "position": 1}]],
                              "showOnAnswer": []})")
                                                 << "showOnAnswer";
        QTest::newRow("face without last name") << QByteArray(R"({"exerciseKey": "namesAndFaces",
                              "showOnProblem": [{"img": "a",
                                                 "firstName": {"en": "A", "cyrillic": "А", "mn": "Б"}}],
                              "showOnAnswer": [0]})")
                                                << "showOnProblem[0].lastName";
        QTest::newRow("no such card") << QByteArray(R"({"exerciseKey": "speedCards",
                              "decks": [[{"key": "1Z", "img": "/images/cards/1Z.png"}]]})")
                                      << "decks[0][0].key";
        QTest::newRow("pictures not a token")
            << QByteArray(R"({"exerciseKey": "randomWords", "words": [], "pictures": 4})")
            << "pictures";
    }
    void malformedStateIsRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, where);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const Parsed<Problem> problem = Problem::fromJson(
            document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
        QVERIFY(!problem.ok());
        QVERIFY2(problem.error.startsWith(where + QStringLiteral(":")), qPrintable(problem.error));
    }
};

QTEST_GUILESS_MAIN(TestProblemJson)
#include "tst_generation_problem_json.moc"
