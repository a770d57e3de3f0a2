#pragma once

// One application window with every page, its server client pointed at `base`, credentials in
// memory and a host that records the links it is asked to open.

#include "shell/application.h"
#include "shell/pages.h"

#include "accounts/secret_store.h"
#include "state/persistence.h"
#include "state/views.h"
#include "ui/labeled_input.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

class RecordingHost final : public lumivo::shell::HostServices
{
public:
    bool openExternalLink(const QString &link) override
    {
        if (!lumivo::shell::isAllowedExternalLink(link))
            return false;
        opened.append(link);
        return true;
    }
    QStringList opened;
};

struct ProHarness
{
    std::unique_ptr<lumivo::shell::Application> app;
    RecordingHost *host = nullptr;

    explicit ProHarness(const QString &base, const QString &language = QStringLiteral("mn-mn"))
    {
        using namespace lumivo;
        qputenv("LUMIVO_ACCOUNT_ENDPOINT", (base + "/account").toUtf8());
        qputenv("LUMIVO_SCHOOL_ENDPOINT", (base + "/school").toUtf8());
        qputenv("LUMIVO_CONTENT_ENDPOINT", (base + "/content").toUtf8());
        qputenv("LUMIVO_RESOURCE_SERVER", base.toUtf8());
        shell::Application::Options options;
        auto storage = std::make_unique<state::MemoryKeyValueStorage>();
        storage->write(state::kLanguageKey, language);
        options.storage = std::move(storage);
        options.online = std::make_unique<shell::FixedOnlineStatus>(true);
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        options.host = std::move(recording);
        options.secrets = std::make_unique<accounts::MemorySecretStore>();
        app = std::make_unique<shell::Application>(std::move(options));
        shell::registerPages(app->pages());
        app->createWindow();
        app->window().show();
        app->window().activateWindow();
        // Focus moves (a field being left) need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
    }

    lumivo::state::Store &store() { return app->store(); }
    lumivo::shell::Router &router() { return app->router(); }
    QString t(const QString &key) const { return app->translator().t(key); }
    QWidget *page() { return app->frame().currentPage(); }
    template<class T>
    T *pageAs()
    {
        return qobject_cast<T *>(page());
    }
    void open(const QString &path, const QJsonObject &state = {}, const QString &mode = {})
    {
        if (!mode.isEmpty())
            store().dispatch(QStringLiteral("change/mode"), mode);
        router().navigate(path, state);
        QCoreApplication::processEvents();
    }
    lumivo::ui::LabeledInput *input(const QString &name)
    {
        return page() ? page()->findChild<lumivo::ui::LabeledInput *>(name) : nullptr;
    }
    void type(const QString &name, const QString &text)
    {
        lumivo::ui::LabeledInput *field = input(name);
        QVERIFY2(field, qPrintable(name));
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }
    QAbstractButton *button(const QString &name)
    {
        return page() ? page()->findChild<QAbstractButton *>(name) : nullptr;
    }
    void pressEnter() { QTest::keyClick(&app->window(), Qt::Key_Return); }
    bool messageOpen() { return lumivo::state::MsgView(store().state()).open(); }
    QString messageText() { return lumivo::state::MsgView(store().state()).desc(); }
    QString messageType() { return lumivo::state::MsgView(store().state()).type(); }
    bool signedIn() { return lumivo::state::UserView(store().state()).loggedIn(); }
    QString mode() { return lumivo::state::GeneralView(store().state()).mode(); }
};
