// Version texts: what is a version, and which of two versions is newer.
#include "host/semantic_version.h"

#include <QTest>

using namespace lumivo::host;

namespace {

SemanticVersion version(const QString &text)
{
    const VersionParse parse = parseSemanticVersion(text);
    if (!parse.ok())
        qFatal("fixture is not a version: %s", qPrintable(parse.error));
    return *parse.version;
}

} // namespace

class TestSemanticVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("majorNumber");
        QTest::addColumn<quint64>("minorNumber");
        QTest::addColumn<quint64>("patchNumber");
        QTest::addColumn<QStringList>("preRelease");
        QTest::addColumn<QStringList>("build");

        const QStringList none;
        QTest::newRow("plain") << "1.0.12" << 1ull << 0ull << 12ull << none << none;
        QTest::newRow("zeros") << "0.0.0" << 0ull << 0ull << 0ull << none << none;
        QTest::newRow("pre-release")
            << "1.0.0-alpha.1" << 1ull << 0ull << 0ull << QStringList{"alpha", "1"} << none;
        QTest::newRow("build") << "1.0.0+build.1" << 1ull << 0ull << 0ull << none
                               << QStringList{"build", "1"};
        QTest::newRow("build keeps leading zeros")
            << "1.0.0+001.0" << 1ull << 0ull << 0ull << none << QStringList{"001", "0"};
        QTest::newRow("hyphens in identifiers") << "1.2.3-x-y-z.--+a-b" << 1ull << 2ull << 3ull
                                                << QStringList{"x-y-z", "--"} << QStringList{"a-b"};
        QTest::newRow("pre-release and build")
            << "10.20.30-rc.1+exp.sha.5114f85" << 10ull << 20ull << 30ull << QStringList{"rc", "1"}
            << QStringList{"exp", "sha", "5114f85"};
        QTest::newRow("zero alone is no leading zero")
            << "1.0.0-0.3.7" << 1ull << 0ull << 0ull << QStringList{"0", "3", "7"} << none;
        QTest::newRow("largest number") << "18446744073709551615.0.0" << 18446744073709551615ull
                                        << 0ull << 0ull << none << none;
    }

    void valid()
    {
        QFETCH(QString, text);
        const VersionParse parse = parseSemanticVersion(text);
        QVERIFY2(parse.ok(), qPrintable(parse.error));
        QTEST(parse.version->majorNumber, "majorNumber");
        QTEST(parse.version->minorNumber, "minorNumber");
        QTEST(parse.version->patchNumber, "patchNumber");
        QTEST(parse.version->preRelease, "preRelease");
        QTEST(parse.version->build, "build");
        QCOMPARE(parse.version->toString(), text);
    }

    void invalid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why"); // a part of the error text

        QTest::newRow("empty") << ""
                               << "empty";
        QTest::newRow("two numbers") << "1.0"
                                     << "three numbers";
        QTest::newRow("four numbers") << "1.0.0.0"
                                      << "three numbers";
        QTest::newRow("leading v") << "v1.0.0"
                                   << "leading \"v\"";
        QTest::newRow("leading zero, major") << "01.0.0"
                                             << "leading zero";
        QTest::newRow("leading zero, patch") << "1.0.00"
                                             << "leading zero";
        QTest::newRow("empty part") << "1..0"
                                    << "not a number";
        QTest::newRow("sign") << "1.-1.0"
                              << "three numbers";
        QTest::newRow("space") << " 1.0.0"
                               << "not a number";
        QTest::newRow("too large") << "18446744073709551616.0.0"
                                   << "too large";
        QTest::newRow("empty pre-release") << "1.0.0-"
                                           << "empty pre-release";
        QTest::newRow("empty pre-release field") << "1.0.0-rc..1"
                                                 << "empty pre-release";
        QTest::newRow("leading zero, pre-release") << "1.0.0-01"
                                                   << "leading zero";
        QTest::newRow("bad character") << "1.0.0-rc_1"
                                       << "characters";
        QTest::newRow("not ASCII") << "1.0.0-bêta"
                                   << "characters";
        QTest::newRow("empty build") << "1.0.0+"
                                     << "empty build";
        QTest::newRow("two plus signs") << "1.0.0+a+b"
                                        << "characters";
    }

    void invalid()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        const VersionParse parse = parseSemanticVersion(text);
        QVERIFY(!parse.ok());
        QVERIFY2(parse.error.contains(why), qPrintable(parse.error));
        QVERIFY2(parse.error.contains(u'"' + text + u'"') || text.isEmpty(),
                 qPrintable(parse.error));
    }

    void precedence_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");

        // The order Semantic Versioning gives as its example, link by link.
        const QStringList chain{"1.0.0-alpha",
                                "1.0.0-alpha.1",
                                "1.0.0-alpha.beta",
                                "1.0.0-beta",
                                "1.0.0-beta.2",
                                "1.0.0-beta.11",
                                "1.0.0-rc.1",
                                "1.0.0"};
        for (qsizetype i = 1; i < chain.size(); ++i)
            QTest::addRow("%s < %s", qPrintable(chain.at(i - 1)), qPrintable(chain.at(i)))
                << chain.at(i - 1) << chain.at(i);

        // Against the running version.
        QTest::newRow("older patch") << "1.0.9"
                                     << "1.0.12";
        QTest::newRow("newer patch") << "1.0.12"
                                     << "1.0.13";
        QTest::newRow("its release candidate") << "1.0.12-rc.1"
                                               << "1.0.12";
        QTest::newRow("newer minor") << "1.0.12"
                                     << "1.1.0";

        QTest::newRow("numbers, not text") << "1.9.0"
                                           << "1.10.0";
        QTest::newRow("major first") << "1.99.99"
                                     << "2.0.0";
        QTest::newRow("pre-release of a newer patch") << "1.0.12"
                                                      << "1.0.13-alpha";
        QTest::newRow("numeric before alphanumeric") << "1.0.0-99"
                                                     << "1.0.0-a";
        QTest::newRow("numeric before alphanumeric with digits") << "1.0.0-9"
                                                                 << "1.0.0-0a";
        QTest::newRow("ASCII order") << "1.0.0-RC"
                                     << "1.0.0-rc";
        QTest::newRow("hyphen before letters") << "1.0.0-a-b"
                                               << "1.0.0-ab";
        QTest::newRow("longer numbers beyond 64 bits") << "1.0.0-99999999999999999999"
                                                       << "1.0.0-100000000000000000000";
        QTest::newRow("build does not lift a pre-release") << "1.0.0-rc.1+999"
                                                           << "1.0.0";
    }

    void precedence()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        const SemanticVersion a = version(older);
        const SemanticVersion b = version(newer);
        QVERIFY(a < b);
        QVERIFY(b > a);
        QVERIFY((a <=> b) != 0);
        QVERIFY(a != b);
    }

    void buildMetadataIsIgnored_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("release") << "1.0.0+build.1"
                                 << "1.0.0+build.2";
        QTest::newRow("without build") << "1.0.12+20240501"
                                       << "1.0.12";
        QTest::newRow("pre-release") << "1.0.0-rc.1+a"
                                     << "1.0.0-rc.1+b.c";
    }

    void buildMetadataIsIgnored()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        const SemanticVersion a = version(left);
        const SemanticVersion b = version(right);
        QVERIFY((a <=> b) == 0);
        QVERIFY(!(a < b) && !(b < a));
        QVERIFY(a != b); // equivalent, not the same text
        QVERIFY(a == version(left));
    }
};

QTEST_GUILESS_MAIN(TestSemanticVersion)
#include "tst_semantic_version.moc"
