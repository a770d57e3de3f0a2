// The headless picture command: its arguments, and a picture taken in this process.

#include "shell/snapshot.h"

#include "ui/theme.h"

#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace lumivo;

class TestSnapshot : public QObject
{
    Q_OBJECT

    static QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("routeState");
        QTest::addColumn<int>("afterMs");
        const QStringList base{"app", "--snapshot", "/students", "--out", "x.png"};
        QTest::newRow("plain") << base << ""
                               << "" << 0;
        QTest::newRow("route state and a wait")
            << base + QStringList{"--route-state", "s.json", "--after", "1500"} << ""
            << "s.json" << 1500;
        QTest::newRow("route without a slash")
            << QStringList{"app", "--snapshot", "students", "--out", "x.png"}
            << "--snapshot needs a route that starts with /"
            << "" << 0;
        QTest::newRow("no output")
            << QStringList{"app", "--snapshot", "/"} << "--snapshot needs --out FILE.png"
            << "" << 0;
        QTest::newRow("wait not a number")
            << base + QStringList{"--after", "soon"}
            << "--after needs a whole number of milliseconds from 0 to 600000"
            << "" << 0;
        QTest::newRow("negative wait")
            << base + QStringList{"--after", "-5"}
            << "--after needs a whole number of milliseconds from 0 to 600000"
            << "" << -5;
        QTest::newRow("route state without its file")
            << base + QStringList{"--route-state"} << "--route-state needs a JSON file"
            << "" << 0;
        const QString badSize = "--size needs WIDTHxHEIGHT in pixels, from 320x240 to 7680x4320";
        QTest::newRow("a window size") << base + QStringList{"--size", "1920x1080"} << ""
                                       << "" << 0;
        QTest::newRow("a size with one side")
            << base + QStringList{"--size", "1920"} << badSize << "" << 0;
        QTest::newRow("a size too small")
            << base + QStringList{"--size", "100x80"} << badSize << "" << 0;
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QString why;
        const auto request = shell::parseSnapshotArguments(arguments, &why);
        QVERIFY(request);
        QCOMPARE(why, error);
        if (error.isEmpty()) {
            QFETCH(QString, routeState);
            QFETCH(int, afterMs);
            QCOMPARE(request->routeStateFile, routeState);
            QCOMPARE(request->afterMs, afterMs);
            QCOMPARE(request->size, arguments.contains("--size") ? QSize(1920, 1080) : QSize());
        }
        QString none;
        QVERIFY(!shell::parseSnapshotArguments({"app"}, &none));
    }

    void routeStateMustBeAnObject()
    {
        QTemporaryDir dir;
        QString error;
        QCOMPARE(shell::loadRouteStateFile(write(dir, "ok.json", R"({"levelIndex": 2})"), &error),
                 std::optional<QJsonObject>(QJsonObject{{"levelIndex", 2}}));
        QVERIFY(!shell::loadRouteStateFile(write(dir, "list.json", "[1, 2]"), &error));
        QVERIFY(error.contains("is not a JSON object"));
        QVERIFY(!shell::loadRouteStateFile(dir.filePath("missing.json"), &error));
        QVERIFY(error.startsWith("cannot read"));
    }

    // The picture is written once the page has painted, at the window's size.
    void picturesAPage()
    {
        QTemporaryDir dir;
        shell::SnapshotRequest request;
        request.route = "/";
        request.outFile = dir.filePath("home.png");
        request.language = "en-us";
        QCOMPARE(shell::runSnapshot(request), 0);
        const QImage picture(request.outFile);
        QCOMPARE(picture.size(), QSize(ui::Theme::kWindowWidth, ui::Theme::kWindowHeight));
        // Not an empty window: the page's own pixels differ from the plain window colour.
        const QColor window = ui::Theme::instance().palette.windowBackground;
        int differing = 0;
        for (int x = 0; x < picture.width(); x += 16)
            differing += QColor(picture.pixel(x, picture.height() / 2)) != window;
        QVERIFY(differing > 10);

        request.outFile = dir.filePath("no-such-folder/home.png");
        QCOMPARE(shell::runSnapshot(request), 2);
        request.outFile = dir.filePath("home.png");
        request.routeStateFile = write(dir, "bad.json", "{");
        QCOMPARE(shell::runSnapshot(request), 2);
    }
};

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
