#pragma once

// One application window for the student page tests: memory storage and credentials, the
// server endpoints at a given address (a scripted server or the real local service).

#include "shell/application.h"
#include "shell/pages.h"

#include "accounts/secret_store.h"
#include "state/json_text.h"
#include "state/persistence.h"
#include "state/views.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>

#include <memory>

inline std::unique_ptr<lumivo::shell::Application>
startApp(const QString &base, const QJsonObject &record = {}, const QString &language = "en-us")
{
    using namespace lumivo;
    QStandardPaths::setTestModeEnabled(true); // no settings file of the machine
    qputenv("LUMIVO_ACCOUNT_ENDPOINT", (base + "/account").toUtf8());
    qputenv("LUMIVO_SCHOOL_ENDPOINT", (base + "/school").toUtf8());
    qputenv("LUMIVO_CONTENT_ENDPOINT", (base + "/content").toUtf8());
    qputenv("LUMIVO_RESOURCE_SERVER", base.toUtf8());

    auto storage = std::make_unique<state::MemoryKeyValueStorage>();
    storage->write(state::kLanguageKey, language);
    if (!record.isEmpty()) {
        // The stored record: every member written as its own JSON text.
        QJsonObject stored;
        for (auto it = record.begin(); it != record.end(); ++it)
            stored.insert(it.key(), state::toJsonText(it.value()));
        storage->write(state::kStoredRecordKey,
                       QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    }
    shell::Application::Options options;
    options.storage = std::move(storage);
    options.online = std::make_unique<shell::FixedOnlineStatus>(true);
    options.secrets = std::make_unique<accounts::MemorySecretStore>();
    auto app = std::make_unique<shell::Application>(std::move(options));
    shell::registerPages(app->pages());
    app->createWindow();
    app->window().show();
    if (!QTest::qWaitFor([&] { return app->persistor().isRestored(); }, 5000))
        qWarning("The stored state was not restored in time");
    return app;
}

// The page on screen, of the type asked for.
template<typename Page>
Page *shownPage(lumivo::shell::Application &app)
{
    for (Page *page : app.frame().findChildren<Page *>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

inline QJsonObject
sampleStudent(const QString &id, const QString &code, const QString &firstName, int character)
{
    return QJsonObject{{"id", id},
                       {"code", code},
                       {"firstName", firstName},
                       {"lastName", "Батбаяр"},
                       {"fullName", QString(firstName + " Батбаяр")},
                       {"type", "student"},
                       {"isSchool", false},
                       {"loggedIn", true},
                       {"character", character}};
}
