// The fields of a sign-in link, and what a hostile link may cost.
#include "host/scheme_link.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

using namespace lumivo::host;

namespace {

const QString kPrefix = QString::fromLatin1(kLinkPrefix);

// Discards the lines a test provokes on purpose, thousands of them.
class QuietLog
{
public:
    QuietLog()
        : m_previous(
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {}))
    {}
    ~QuietLog() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

QJsonObject strings(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    QJsonObject object;
    for (const auto &[key, value] : pairs)
        object.insert(QLatin1StringView(key), value);
    return object;
}

} // namespace

class TestSchemeLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QJsonObject>("expected");

        QTest::newRow("plain fields")
            << kPrefix + "id=42&fullName=Saraa&email=s@example.com&userNo=7&refreshToken=r1"
            << strings({{"id", "42"},
                        {"fullName", "Saraa"},
                        {"email", "s@example.com"},
                        {"userNo", "7"},
                        {"refreshToken", "r1"}});
        QTest::newRow("plus is a space")
            << kPrefix + "fullName=Saraa+Bat+%2B1" << strings({{"fullName", "Saraa Bat +1"}});
        QTest::newRow("escapes as UTF-8")
            << kPrefix + "fullName=%D0%A1%D0%B0%D1%80%D0%B0%D0%B0&email=a%40b.mn&k%65y=v"
            << strings(
                   {{"fullName", QString::fromUtf8("Сараа")}, {"email", "a@b.mn"}, {"key", "v"}});
        QTest::newRow("unescaped Cyrillic passes through")
            << kPrefix + QString::fromUtf8("fullName=Сараа")
            << strings({{"fullName", QString::fromUtf8("Сараа")}});
        QTest::newRow("malformed escapes stay as written")
            << kPrefix + "a=100%&b=%zz&c=%4&d=%%41&e=%"
            << strings({{"a", "100%"}, {"b", "%zz"}, {"c", "%4"}, {"d", "%A"}, {"e", "%"}});
        QTest::newRow("invalid UTF-8 bytes become replacement characters")
            << kPrefix + "a=%FF" << strings({{"a", QString(QChar::ReplacementCharacter)}});
        QTest::newRow("repeated key: the last wins")
            << kPrefix + "id=1&id=2&id=3" << strings({{"id", "3"}});
        QTest::newRow("equals sign inside a value")
            << kPrefix + "refreshToken=abc==&x=a=b"
            << strings({{"refreshToken", "abc=="}, {"x", "a=b"}});
        QTest::newRow("empty keys and empty pairs skipped")
            << kPrefix + "&=lost&&id=5&flag&" << strings({{"id", "5"}, {"flag", ""}});
        QTest::newRow("avatar reassembled")
            << kPrefix
                   + "id=1&avatar=https%3A%2F%2Fcdn.example.com%2Fa.png%3Fv%3D2&height=64&width=32"
                     "&ext=png&hash=abc"
            << strings({{"id", "1"},
                        {"avatar",
                         "https://cdn.example.com/a.png?v=2&height=64&width=32&ext=png&hash=abc"},
                        {"height", "64"},
                        {"width", "32"},
                        {"ext", "png"},
                        {"hash", "abc"}});
        QTest::newRow("avatar kept: hash missing")
            << kPrefix + "avatar=https://x/a.png?s=1&height=64&width=32&ext=png"
            << strings({{"avatar", "https://x/a.png?s=1"},
                        {"height", "64"},
                        {"width", "32"},
                        {"ext", "png"}});
        QTest::newRow("avatar kept: width empty")
            << kPrefix + "avatar=https://x/a.png&height=64&width=&ext=png&hash=h"
            << strings({{"avatar", "https://x/a.png"},
                        {"height", "64"},
                        {"width", ""},
                        {"ext", "png"},
                        {"hash", "h"}});
        QTest::newRow("avatar from the picture fields alone")
            << kPrefix + "height=1&width=2&ext=jpg&hash=h"
            << strings({{"avatar", "&height=1&width=2&ext=jpg&hash=h"},
                        {"height", "1"},
                        {"width", "2"},
                        {"ext", "jpg"},
                        {"hash", "h"}});
        QTest::newRow("text before the prefix ignored")
            << "open " + kPrefix + "id=9" << strings({{"id", "9"}});
        QTest::newRow("only the first prefix counts")
            << kPrefix + "avatar=" + kPrefix + "x" << strings({{"avatar", kPrefix + "x"}});
        QTest::newRow("prefix alone") << kPrefix << QJsonObject();
        QTest::newRow("no prefix") << "id=1&refreshToken=r" << QJsonObject();
        QTest::newRow("other scheme") << "https://example.com/?id=1" << QJsonObject();
        QTest::newRow("empty payload") << QString() << QJsonObject();
    }

    void fields()
    {
        QFETCH(QString, payload);
        QFETCH(QJsonObject, expected);
        const QJsonObject actual = linkFields(payload);
        if (actual != expected)
            qWarning("got %s", QJsonDocument(actual).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(actual, expected);
    }

    // What the log shows of a link never holds its tokens.
    void loggedLinksHideTokens()
    {
        QCOMPARE(loggableLink("com.lumivo.memory://id=7&refreshToken=abc.def&fullName=A+B"),
                 QString("com.lumivo.memory://id=7&refreshToken=(hidden)&fullName=A+B"));
        QCOMPARE(loggableLink("com.lumivo.memory://RefreshToken=x"),
                 QString("com.lumivo.memory://RefreshToken=(hidden)"));
        const QString longLink = "com.lumivo.memory://id=" + QString(5000, 'x');
        QCOMPARE(loggableLink(longLink).size(), kMaxLoggedLink + 3);
        // Short tokens grow when hidden; the line stays bounded (found by fuzzing).
        const QString manyTokens = "com.lumivo.memory://" + QString("token=&").repeated(1000);
        QCOMPARE(loggableLink(manyTokens).size(), kMaxLoggedLink + 3);
        QVERIFY(!loggableLink(manyTokens).contains("token=&"));
    }

    void missingPrefixIsLogged()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             "Ignoring a link without the com.lumivo.memory:// prefix");
        QVERIFY(linkFields(QStringLiteral("id=1")).isEmpty());
    }

    void manyPairsAreCut()
    {
        QString payload = kPrefix;
        for (int i = 0; i < 5000; ++i)
            payload += QStringLiteral("k%1=v&").arg(i);
        QTest::ignoreMessage(QtWarningMsg, "Reading only the first 1000 pairs of a link");
        const QJsonObject fields = linkFields(payload);
        QCOMPARE(fields.size(), kMaxLinkPairs);
        QVERIFY(fields.contains(QStringLiteral("k999")));
        QVERIFY(!fields.contains(QStringLiteral("k1000")));
    }

    void longLinksAreCutAndStayFast()
    {
        // 8 MiB in one value, then a field past the cut that must not be read.
        const QString payload
            = kPrefix + "id=1&avatar=" + QString(8 * 1024 * 1024, u'%') + "&refreshToken=late";
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Cutting a link of \\d+ characters"));
        QElapsedTimer timer;
        timer.start();
        const QJsonObject fields = linkFields(payload);
        QVERIFY2(timer.elapsed() < 1000, "a long link is read in linear time");
        QCOMPARE(fields.value("id").toString(), QString("1"));
        QCOMPARE(fields.value("avatar").toString().size(), kMaxLinkQueryLength - 12);
        QVERIFY(!fields.contains(QStringLiteral("refreshToken")));
    }

    // Random and mutated links: never a crash, never more out than went in.
    void generatedCorpus()
    {
        const QList<QString> seeds = {
            kPrefix + "id=42&fullName=Saraa+Bat&refreshToken=abc%3D%3D",
            kPrefix + "avatar=https%3A%2F%2Fx%2Fa.png&height=1&width=2&ext=png&hash=h",
            kPrefix + QString::fromUtf8("fullName=%D0%A1Сараа&&=&%"),
            QStringLiteral("prefix com.lumivo.memory:/ com.lumivo.memory://a=b"),
        };
        const QString alphabet
            = QStringLiteral("&=%+aZ09fF:/ ") + QString::fromUtf8("Сé😀") + QChar(0xD800);
        QRandomGenerator random(20261215);
        QElapsedTimer timer;
        timer.start();
        auto quiet = std::make_unique<QuietLog>();
        for (int round = 0; round < 200000; ++round) {
            QString input;
            if (round % 2 == 0) {
                input = seeds.at(random.bounded(int(seeds.size())));
                const int edits = random.bounded(1, 8);
                for (int e = 0; e < edits; ++e) {
                    const int at = random.bounded(int(input.size()) + 1);
                    switch (random.bounded(3)) {
                    case 0:
                        input.insert(at, alphabet.at(random.bounded(int(alphabet.size()))));
                        break;
                    case 1:
                        input.remove(at, random.bounded(1, 4));
                        break;
                    default:
                        input.insert(at, input.mid(random.bounded(int(input.size()) + 1), 6));
                    }
                }
            } else {
                const int length = random.bounded(64);
                input = random.bounded(4) == 0 ? QString() : kPrefix;
                for (int i = 0; i < length; ++i)
                    input += alphabet.at(random.bounded(int(alphabet.size())));
            }
            const QJsonObject fields = linkFields(input);
            qsizetype out = 0;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                out += it.key().size() + it.value().toString().size();
            // Only a reassembled avatar repeats text: at most twice the input plus the labels.
            QVERIFY2(out <= 3 * input.size() + 64, qPrintable(input));
            QVERIFY2(fields.size() <= input.size(), qPrintable(input));
        }
        quiet.reset();
        qInfo("200000 generated links in %lld ms", static_cast<long long>(timer.elapsed()));
    }
};

QTEST_GUILESS_MAIN(TestSchemeLink)
#include "tst_scheme_link.moc"
