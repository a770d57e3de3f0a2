#include "ui/translator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace lumivo::ui;

class TestTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interpolation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Level {{level}}" << "Level 3";
        QTest::newRow("spaces inside braces") << "{{ time }} s left" << "42 s left";
        QTest::newRow("twice") << "{{level}}/{{level}}" << "3/3";
        QTest::newRow("unknown stays") << "Hi {{who}}" << "Hi {{who}}";
        QTest::newRow("no escaping") << "<b>{{name}}</b>" << "<b><i>&</i></b>";
        QTest::newRow("no placeholder") << "Close" << "Close";
    }

    void interpolation()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const TextArgs args{{"level", "3"}, {"time", "42"}, {"name", "<i>&</i>"}};
        QCOMPARE(interpolate(text, args), expected);
    }

    void fallbackToStartLanguageThenKey()
    {
        Translator tr("mn-mn");
        tr.setTable("mn-mn", {{"close", "Хаах"}, {"only.mn", "Зөвхөн"}});
        tr.setTable("en-us", {{"close", "Close"}});
        tr.setLanguage("en-us");
        QCOMPARE(tr.t("close"), QString("Close"));
        QCOMPARE(tr.t("only.mn"), QString("Зөвхөн"));
        QCOMPARE(tr.t("missing.key"), QString("missing.key"));

        tr.setLanguage("xx-yy"); // unknown codes are ignored
        QCOMPARE(tr.language(), QString("en-us"));
        QCOMPARE(Translator("xx-yy").startLanguage(), QString("mn-mn"));
    }

    void shippedTablesHaveTheSameKeys()
    {
        QSet<QString> reference;
        for (const QString code : {"mn-mn", "en-us", "kk-mn"}) {
            QFile file(":/data/locales/" + code + ".json");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(code));
            const auto table = parseTranslationTable(file.readAll());
            QVERIFY(table.has_value());
            const QList<QString> keyList = table->keys();
            const QSet<QString> keys(keyList.begin(), keyList.end());
            QVERIFY(keys.size() >= 190);
            if (reference.isEmpty())
                reference = keys;
            QCOMPARE(keys, reference);
        }
        Translator tr("en-us");
        QCOMPARE(tr.t("exercise.level", {{"level", "2"}}), QString("Level 2"));
        QCOMPARE(tr.t("error.checkInternet"), QString("Please check your internet connection."));
    }

    void languageNamesAreWrittenInOneScriptEach()
    {
        QStringList codes;
        for (const LanguageInfo &language : languages()) {
            codes.append(language.code);
            // A name mixing scripts (a Latin letter among Cyrillic ones) is a misspelling.
            QSet<int> scripts;
            for (const QChar c : language.name) {
                if (c.isLetter())
                    scripts.insert(int(c.script()));
            }
            QCOMPARE(scripts.size(), 1);
        }
        QCOMPARE(codes, (QStringList{"mn-mn", "en-us", "kk-mn"}));
        QCOMPARE(languages().last().name, QString::fromUtf8("Қазақша"));
    }

    void damagedTableFallsBackToKeys()
    {
        QVERIFY(!parseTranslationTable("{oops").has_value());
        QVERIFY(!parseTranslationTable("[1]").has_value());
        Translator tr("en-us");
        tr.setTable("en-us", *parseTranslationTable(R"({"a":{"b":"B","n":3}})"));
        QCOMPARE(tr.t("a.b"), QString("B"));
        QCOMPARE(tr.t("a.n"), QString("a.n"));
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
