// Where the self-update looks: the environment over the settings file over the defaults.

#include "host/update_settings.h"

#include <QTest>

using namespace lumivo::host;

// resolveUpdateSettings takes a settings-file object and an environment. Each value comes from the
// highest layer that holds a usable one.
class TestUpdateSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        // An empty file object and an empty environment leave only the defaults.
        const UpdateSettings settings = resolveUpdateSettings({}, QProcessEnvironment());
        QVERIFY(settings.enabled);
        QCOMPARE(settings.manifestUrl,
                 QUrl("http://127.0.0.1:4000/lumivo-memory/stable/update-manifest.json"));
        QCOMPARE(settings.publicKey, releasePublicKey());
        QCOMPARE(settings.publicKey.size(), 152);
        // Only the folder name at the end of the default install root is fixed.
        QVERIFY(settings.installRoot.endsWith(QLatin1String("/lumivo-memory")));
    }

    void layers_data()
    {
        QTest::addColumn<QJsonObject>("file");
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("warnings");

        const QString defaultEndpoint
            = QStringLiteral("http://127.0.0.1:4000/lumivo-memory/stable/update-manifest.json");
        // The default root is read from defaultUpdateSettings instead of being spelled out, so the
        // rows follow it.
        const QString defaultRoot = defaultUpdateSettings().installRoot;
        const QString releaseKey = releasePublicKey();
        const QJsonObject file{{"updateEndpoint", "https://file.example/m.json"},
                               {"updatePublicKey", "FILEKEY"},
                               {"updateInstallRoot", "/file/root"}};

        QTest::newRow("file over defaults")
            << file << QStringList() << "https://file.example/m.json"
            << "FILEKEY"
            << "/file/root" << true << 0;
        QTest::newRow("environment over file")
            << file
            << QStringList{"LUMIVO_UPDATE_ENDPOINT=http://env.example:8080/m.json",
                           "LUMIVO_UPDATE_PUBLIC_KEY=ENVKEY",
                           "LUMIVO_UPDATE_INSTALL_ROOT=/env/root"}
            << "http://env.example:8080/m.json"
            << "ENVKEY"
            << "/env/root" << true << 0;
        // Only the key is set in the environment; the endpoint and the root keep their defaults.
        QTest::newRow("environment over defaults, only what is set")
            << QJsonObject() << QStringList{"LUMIVO_UPDATE_PUBLIC_KEY=ENVKEY"} << defaultEndpoint
            << "ENVKEY" << defaultRoot << true << 0;
        // The five warnings trace as three rejected file values (a file: address, a relative root,
        // a numeric key) plus two rejected environment values (an ftp address, a blank key). Each
        // one falls back to the layer below, here the defaults.
        QTest::newRow("bad values are ignored with a warning each")
            << QJsonObject{{"updateEndpoint", "file:///etc/passwd"},
                           {"updateInstallRoot", "relative/root"},
                           {"updatePublicKey", 42}}
            << QStringList{"LUMIVO_UPDATE_ENDPOINT=ftp://x.example/m.json",
                           "LUMIVO_UPDATE_PUBLIC_KEY=   "}
            << defaultEndpoint << releaseKey << defaultRoot << true << 5;
        // The rejected environment endpoint falls back to the file's value, with one warning.
        QTest::newRow("a bad environment value keeps the file's")
            << file << QStringList{"LUMIVO_UPDATE_ENDPOINT=not an address"}
            << "https://file.example/m.json"
            << "FILEKEY"
            << "/file/root" << true << 1;
        // Turning updates off still resolves the other values from the file.
        QTest::newRow("updates off")
            << file << QStringList{"LUMIVO_UPDATES=off"} << "https://file.example/m.json"
            << "FILEKEY"
            << "/file/root" << false << 0;
        // A value other than "off", such as "on", leaves updates enabled.
        QTest::newRow("updates on by any other value")
            << QJsonObject() << QStringList{"LUMIVO_UPDATES=on"} << defaultEndpoint << releaseKey
            << defaultRoot << true << 0;
    }

    void layers()
    {
        QFETCH(QJsonObject, file);
        QFETCH(QStringList, environment);
        QProcessEnvironment env;
        for (const QString &pair : std::as_const(environment))
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QStringList warnings;
        // Warnings are collected in a list so each row can count them.
        const UpdateSettings settings = resolveUpdateSettings(file, env, &warnings);
        QTEST(settings.manifestUrl.toString(), "endpoint");
        QTEST(settings.publicKey, "key");
        QTEST(settings.installRoot, "root");
        QTEST(settings.enabled, "enabled");
        QTEST(int(warnings.size()), "warnings");
    }
};

QTEST_GUILESS_MAIN(TestUpdateSettings)
#include "tst_update_settings.moc"
