#include "test_app.h"

#include "shell/pages.h"

#include "net/secret_store.h"
#include "state/json_text.h"
#include "state/persistence.h"
#include "ui/labeled_input.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

using namespace lumivo;

bool RecordingHost::openExternalLink(const QString &link)
{
    if (!app::isAllowedExternalLink(link))
        return false;
    opened.append(link);
    return true;
}

QString RecordingHost::chooseSaveFile(const QString &proposedPath,
                                      const QString &filterName,
                                      const QString &suffix)
{
    proposedSaves.append(proposedPath + QLatin1Char('|') + filterName + QLatin1Char('|') + suffix);
    return savePath;
}

namespace {

shell::Application::Options optionsFor(const TestAppOptions &given)
{
    QStandardPaths::setTestModeEnabled(true); // no settings file of the machine
    shell::Application::Options options;
    std::unique_ptr<state::KeyValueStorage> storage;
    if (given.storage) {
        storage = std::make_unique<BorrowedStorage>(*given.storage);
    } else {
        storage = std::make_unique<state::MemoryKeyValueStorage>();
        storage->write(state::kLanguageKey, given.language);
    }
    if (!given.record.isEmpty()) {
        // The stored record: every member written as its own JSON text.
        QJsonObject stored;
        for (auto it = given.record.begin(); it != given.record.end(); ++it)
            stored.insert(it.key(), state::toJsonText(it.value()));
        storage->write(state::kStoredRecordKey,
                       QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    }
    options.storage = std::move(storage);
    options.online = std::make_unique<app::FixedOnlineStatus>(given.online);
    options.host = std::make_unique<RecordingHost>();
    options.secrets = std::make_unique<net::MemorySecretStore>();
    options.random = std::make_unique<state::RandomSource>(42);
    options.clock = std::make_unique<state::FixedClock>(given.now);
    if (given.server.isEmpty()) {
        options.withoutServer = true;
    } else {
        qputenv("LUMIVO_ACCOUNT_ENDPOINT", (given.server + "/account").toUtf8());
        qputenv("LUMIVO_SCHOOL_ENDPOINT", (given.server + "/school").toUtf8());
        qputenv("LUMIVO_CONTENT_ENDPOINT", (given.server + "/content").toUtf8());
        qputenv("LUMIVO_RESOURCE_SERVER", given.server.toUtf8());
    }
    return options;
}

} // namespace

TestApp::TestApp(const TestAppOptions &options) : shell::Application(optionsFor(options))
{
    shell::registerPages(pages());
    createWindow();
    window().show();
    if (!QTest::qWaitFor([this] { return persistor().isRestored(); }, 5000))
        qWarning("The stored state was not restored in time");
    if (options.waitActive) {
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window()))
            qWarning("The window did not become active");
    }
}

RecordingHost &TestApp::host()
{
    return static_cast<RecordingHost &>(context().host);
}

app::FixedOnlineStatus &TestApp::online()
{
    return static_cast<app::FixedOnlineStatus &>(context().online);
}

QString TestApp::t(const QString &key) const
{
    return const_cast<TestApp *>(this)->translator().t(key);
}

void TestApp::open(const QString &path, const QJsonObject &state, const QString &mode)
{
    if (!mode.isEmpty())
        store().dispatch(state::actions::changeMode(state::modeFromName(mode)));
    router().navigate(path, state);
    QCoreApplication::processEvents();
}

ui::LabeledInput *TestApp::input(const QString &name)
{
    return child<ui::LabeledInput>(name);
}

void TestApp::type(const QString &name, const QString &text)
{
    ui::LabeledInput *field = input(name);
    QVERIFY2(field, qPrintable(name));
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

void TestApp::pressEnter()
{
    QTest::keyClick(&window(), Qt::Key_Return);
}

bool TestApp::messageOpen()
{
    return state::MsgView(store().state()).open();
}

QString TestApp::messageText()
{
    return state::MsgView(store().state()).desc();
}

QString TestApp::messageType()
{
    return state::MsgView(store().state()).type();
}

bool TestApp::signedIn()
{
    return state::UserView(store().state()).loggedIn();
}

QString TestApp::mode()
{
    return state::modeName(state::GeneralView(store().state()).mode());
}
