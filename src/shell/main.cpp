#include "application.h"
#include "pages.h"
#include "snapshot.h"

#include "state/key_value_storage.h"
#include "state/persistence.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

using namespace lumivo;

namespace {

int runSnapshot(const shell::SnapshotRequest &request)
{
    auto storage = std::make_unique<state::MemoryKeyValueStorage>();
    if (!request.recordFile.isEmpty()) {
        QString error;
        const std::optional<QString> record = shell::loadStoredRecordFile(request.recordFile, &error);
        if (!record) {
            std::fprintf(stderr, "snapshot: %s\n", qPrintable(error));
            return 2;
        }
        storage->write(state::kStoredRecordKey, *record);
    }
    if (!request.language.isEmpty())
        storage->write(state::kLanguageKey, request.language);

    shell::Application::Options options;
    options.storage = std::move(storage);
    options.online = std::make_unique<shell::FixedOnlineStatus>(!request.offline);
    shell::Application app(std::move(options));
    shell::registerPages(app.pages());
    app.createWindow();
    app.window().show();
    app.router().navigate(request.route);

    // Let pictures, layouts and short animations settle before the picture is taken.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    const QImage image = app.window().grab().toImage();
    if (!image.save(request.outFile, "PNG")) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", qPrintable(request.outFile));
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<shell::SnapshotRequest> snapshot
        = shell::parseSnapshotArguments(arguments, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (snapshot)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication::setApplicationName(QStringLiteral("LumivoMemory"));
    QApplication::setOrganizationDomain(QStringLiteral("lumivo.com"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVO_VERSION));
    QApplication qtApp(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("com.lumivo.memory"));
    if (!ui::loadFonts())
        qWarning("Some Nunito faces could not be loaded");
    QApplication::setFont(ui::Theme::font(ui::TextStyle::Body1));

    if (snapshot)
        return runSnapshot(*snapshot);

    shell::Application::Options options;
    options.storage = std::make_unique<state::FileKeyValueStorage>(
        state::FileKeyValueStorage::defaultDirectory());
    shell::Application app(std::move(options));
    shell::registerPages(app.pages());
    app.createWindow();
    app.window().centreOnScreen();
    app.window().show();
    app.window().activateWindow();
    return QApplication::exec();
}
