#include "snapshot.h"

#include "application.h"
#include "pages.h"

#include "state/json_text.h"
#include "state/key_value_storage.h"
#include "state/persistence.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageWriter>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace lumivo::shell {

namespace {

std::optional<QJsonObject> readJsonObject(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return std::nullopt;
    }
    return doc.object();
}

// Ends a wait once the window has painted and the work that paint queued has run, then
// after `afterMs` of real time more; or at the cap, should no paint ever come.
class FirstPaintWait : public QObject
{
public:
    FirstPaintWait(QWidget *window, int afterMs) : m_afterMs(afterMs)
    {
        window->installEventFilter(this);
        m_cap.setSingleShot(true);
        m_cap.setInterval(kSnapshotPaintCapMs);
        connect(&m_cap, &QTimer::timeout, this, [this] {
            m_timedOut = true;
            m_loop.quit();
        });
    }

    // True when the window painted within the cap.
    bool wait()
    {
        m_cap.start();
        m_loop.exec();
        return !m_timedOut;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            watched->removeEventFilter(this);
            m_cap.stop();
            // A zero timer runs after what is already queued (deferred layouts, lazy rows).
            QTimer::singleShot(m_afterMs, &m_loop, &QEventLoop::quit);
        }
        return false;
    }

private:
    int m_afterMs;
    bool m_painted = false;
    bool m_timedOut = false;
    QTimer m_cap;
    QEventLoop m_loop;
};

} // namespace

std::optional<SnapshotRequest> parseSnapshotArguments(const QStringList &arguments, QString *error)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--snapshot"));
    if (at < 0)
        return std::nullopt;
    SnapshotRequest request;
    auto valueAfter = [&](const QString &flag) -> QString {
        const qsizetype i = arguments.indexOf(flag);
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    request.route = valueAfter(QStringLiteral("--snapshot"));
    request.outFile = valueAfter(QStringLiteral("--out"));
    request.language = valueAfter(QStringLiteral("--language"));
    request.recordFile = valueAfter(QStringLiteral("--state"));
    request.routeStateFile = valueAfter(QStringLiteral("--route-state"));
    request.offline = arguments.contains(QStringLiteral("--offline"));
    request.resultsFile = valueAfter(QStringLiteral("--results"));
    bool afterOk = true;
    if (arguments.contains(QStringLiteral("--after")))
        request.afterMs = valueAfter(QStringLiteral("--after")).toInt(&afterOk);
    bool sizeOk = true;
    if (arguments.contains(QStringLiteral("--size"))) {
        const QStringList sides = valueAfter(QStringLiteral("--size")).split(QLatin1Char('x'));
        bool w = false;
        bool h = false;
        if (sides.size() == 2)
            request.size = QSize(sides.at(0).toInt(&w), sides.at(1).toInt(&h));
        sizeOk = w && h && request.size.width() >= 320 && request.size.height() >= 240
                 && request.size.width() <= 7680 && request.size.height() <= 4320;
    }
    bool tabsOk = true;
    if (arguments.contains(QStringLiteral("--tabs")))
        request.tabs = valueAfter(QStringLiteral("--tabs")).toInt(&tabsOk);
    if (!request.route.startsWith(QLatin1Char('/')))
        *error = QStringLiteral("--snapshot needs a route that starts with /");
    else if (request.outFile.isEmpty())
        *error = QStringLiteral("--snapshot needs --out FILE.png");
    else if (!afterOk || request.afterMs < 0 || request.afterMs > 600000)
        *error = QStringLiteral("--after needs a whole number of milliseconds from 0 to 600000");
    else if (!sizeOk)
        *error = QStringLiteral("--size needs WIDTHxHEIGHT in pixels, from 320x240 to 7680x4320");
    else if (!tabsOk || request.tabs < 0 || request.tabs > 200)
        *error = QStringLiteral("--tabs needs a whole number from 0 to 200");
    else if (arguments.contains(QStringLiteral("--route-state"))
             && request.routeStateFile.isEmpty())
        *error = QStringLiteral("--route-state needs a JSON file");
    return request;
}

std::optional<QString> loadStoredRecordFile(const QString &path, QString *error)
{
    std::optional<QJsonObject> record = readJsonObject(path, error);
    if (!record)
        return std::nullopt;
    for (auto it = record->begin(); it != record->end(); ++it) {
        if (!it->isString())
            *it = state::toJsonText(*it);
    }
    return QString::fromUtf8(QJsonDocument(*record).toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> loadRouteStateFile(const QString &path, QString *error)
{
    return readJsonObject(path, error);
}

int runSnapshot(const SnapshotRequest &request)
{
    auto fail = [](const QString &why) {
        std::fprintf(stderr, "snapshot: %s\n", qPrintable(why));
        return 2;
    };
    auto storage = std::make_unique<state::MemoryKeyValueStorage>();
    QString error;
    if (!request.recordFile.isEmpty()) {
        const std::optional<QString> record = loadStoredRecordFile(request.recordFile, &error);
        if (!record)
            return fail(error);
        storage->write(state::kStoredRecordKey, *record);
    }
    QJsonObject routeState;
    if (!request.routeStateFile.isEmpty()) {
        const std::optional<QJsonObject> loaded
            = loadRouteStateFile(request.routeStateFile, &error);
        if (!loaded)
            return fail(error);
        routeState = *loaded;
    }
    // The start language: the stored record follows it once restored.
    if (!request.language.isEmpty())
        storage->write(state::kLanguageKey, request.language);

    Application::Options options;
    options.storage = std::move(storage);
    options.online = std::make_unique<app::FixedOnlineStatus>(!request.offline);
    options.withoutServer = true; // a picture of the page, not a session with the server
    options.resultsPath = request.resultsFile;
    Application app(std::move(options));
    registerPages(app.pages());
    app.createWindow();
    if (!request.size.isEmpty())
        app.window().resize(request.size);
    FirstPaintWait painted(&app.window(), request.afterMs);
    app.window().show();
    app.router().navigate(request.route, routeState);
    if (!painted.wait())
        std::fprintf(stderr,
                     "snapshot: no paint within %d ms; taking the picture anyway\n",
                     kSnapshotPaintCapMs);

    for (int i = 0; i < request.tabs; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(focus ? focus : &app.window(), &press);
        QCoreApplication::sendEvent(focus ? focus : &app.window(), &release);
        QCoreApplication::processEvents();
    }
    const QImage image = app.window().grab().toImage();
    QImageWriter writer(request.outFile, "png");
    // A light compression: the picture is for looking at, and the strongest costs far more
    // time than it saves room.
    writer.setCompression(1);
    if (!writer.write(image))
        return fail(
            QStringLiteral("cannot write %1: %2").arg(request.outFile, writer.errorString()));
    return 0;
}

} // namespace lumivo::shell
