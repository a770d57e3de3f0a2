#include "application.h"
#include "pages.h"
#include "peg_export.h"
#include "scheme_link_handler.h"
#include "snapshot.h"
#ifdef Q_OS_MACOS
#include "mac_link_events.h"
#endif
#include "update_restart.h"

#include "version.h"

#include "host/desktop_registration.h"
#include "host/scheme_link.h"
#include "host/single_instance.h"
#include "host/update_settings.h"
#include "host/updater.h"
#include "results/export_command.h"
#include "results/results_store.h"
#include "state/key_value_storage.h"
#include "state/persistence.h"
#include "ui/theme.h"
#include "worksheets/print_command.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <QFile>

#include <cstdio>
#include <ctime>

using namespace lumivo;

namespace {

// --startup-probe: prints the monotonic clock (ns) at which the first
// page was painted, waits a second, prints the resident memory and exits. The startup
// benchmark compares the time with the moment it started the process.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window) : QObject(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == parent()) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::printf("first-paint-monotonic-ns %lld\n", monotonicNs());
                std::fflush(stdout);
                QTimer::singleShot(1000, qApp, [] {
                    std::printf("idle-rss-kb %ld\n", residentKb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

    static long long monotonicNs()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec * 1000000000LL + ts.tv_nsec;
    }

    static long residentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
        return -1;
    }

private:
    bool m_seen = false;
};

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
    const std::optional<worksheets::PrintCommand> print
        = worksheets::parsePrintArguments(arguments, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return worksheets::kPrintBadArguments;
    }
    const std::optional<results::ExportCommand> exportHistory
        = results::parseExportArguments(arguments, &error);
    const std::optional<shell::PegExportRequest> pegExport
        = shell::parsePegExportArguments(arguments, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (pegExport) {
        // The history alone: no window, no fonts, no second-instance check.
        QCoreApplication::setApplicationName(QStringLiteral("LumivoMemory"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("lumivo.com"));
        QCoreApplication core(argc, argv);
        return shell::runPegExport(*pegExport, results::ResultsStore::defaultPath());
    }
    if (snapshot || print || exportHistory)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication::setApplicationName(QStringLiteral("LumivoMemory"));
    QApplication::setOrganizationDomain(QStringLiteral("lumivo.com"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVO_VERSION));

    // A newer version that the self-update installed for this user runs in place of this copy
    // (a system package, say), before anything of this one starts.
    const bool startupProbe = arguments.contains(QStringLiteral("--startup-probe"));
    const bool commandMode = snapshot || print || exportHistory || startupProbe;
    host::UpdateSettings updates;
    updates.enabled = false;
    if (!commandMode)
        updates = host::loadUpdateSettings();
    host::runNewerInstalledVersion(updates, argc, argv);

    QApplication qtApp(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("com.lumivo.memory"));

    // One window per user: a later start hands its link to the first and ends. The command
    // modes (pictures, printing, the start-up measurement) run alongside whatever is open.
    const QString startLink = host::linkArgument(arguments);
    std::unique_ptr<host::SingleInstance> instance;
    if (!commandMode) {
        instance = std::make_unique<host::SingleInstance>();
        if (!instance->isPrimary()) {
            instance->sendToPrimary(startLink);
            return 0;
        }
    }

    if (!ui::loadFonts())
        qWarning("Some Nunito faces could not be loaded");
    QApplication::setFont(ui::Theme::font(ui::TextStyle::Body1));

    if (snapshot)
        return shell::runSnapshot(*snapshot);
    if (print)
        return worksheets::runPrintCommand(*print);
    if (exportHistory)
        return results::runExportCommand(*exportHistory, results::ResultsStore::defaultPath());
#ifdef Q_OS_MACOS
    if (!startupProbe)
        shell::startLinkEvents();
#endif

    shell::Application::Options options;
    if (startupProbe)
        options.storage = std::make_unique<state::MemoryKeyValueStorage>();
    else
        options.storage = std::make_unique<state::FileKeyValueStorage>(
            state::FileKeyValueStorage::defaultDirectory());
    if (!startupProbe)
        options.resultsPath = results::ResultsStore::defaultPath();
    shell::Application app(std::move(options));
    shell::registerPages(app.pages());
    app.createWindow();
    app.window().centreOnScreen();
    app.window().show();
    app.window().activateWindow();
    QTimer::singleShot(0, &app.window(), [&app] { app.window().setApplicationIcon(); });

    shell::SchemeLinkHandler links(app);
    links.deliver(startLink);
#ifdef Q_OS_MACOS
    shell::setLinkEventReceiver([&links](const QString &link) { links.deliver(link); });
#endif
    if (instance)
        QObject::connect(instance.get(),
                         &host::SingleInstance::messageReceived,
                         &links,
                         &shell::SchemeLinkHandler::deliver);
    links.windowReady();

    if (startupProbe) {
        new FirstPaintProbe(&app.window());
    } else {
        // Links of our scheme open this program. A failure must not keep anyone from training.
        QTimer::singleShot(0, &app.window(), [] {
            if (const QString failed = host::registerLinkSchemeForUser(); !failed.isEmpty())
                qWarning("The link scheme is not registered: %s", qPrintable(failed));
        });
        // A newer signed release installs in the background, then the program restarts into
        // it once no run, drill or worksheet is in progress.
        host::startUpdateCheck(updates, &app.window(), [&app](const QString &program) {
            new shell::UpdateRestart(app.router(), program, host::restartInto, &app.window());
        });
    }
    return QApplication::exec();
}
