#pragma once

#include "app_context.h"
#include "main_window.h"
#include "route_frame.h"

#include "accounts/api_client.h"
#include "accounts/error_reporter.h"
#include "accounts/secret_store.h"
#include "accounts/token_vault.h"
#include "state/key_value_storage.h"
#include "state/persistence.h"
#include "state/store.h"
#include "ui/translator.h"

#include <memory>

namespace lumivo::shell {

// Everything one window needs, built in start-up order: translator, store and
// restore (with the device id), window, route frame.
class Application
{
public:
    struct Options
    {
        // Where stored values live; in memory when null (tests, headless rendering).
        std::unique_ptr<state::KeyValueStorage> storage;
        std::unique_ptr<OnlineStatus> online;
        std::unique_ptr<HostServices> host;
        // Where the credentials live; the platform keychain (or its file fallback) when null.
        std::unique_ptr<accounts::SecretStore> secrets;
        // No server client at all (headless page rendering).
        bool withoutServer = false;
    };

    explicit Application(Options options);
    ~Application();

    AppContext &context() { return m_context; }
    state::Store &store() { return m_store; }
    state::StorePersistor &persistor() { return m_persistor; }
    Router &router() { return m_router; }
    ui::Translator &translator() { return m_translator; }
    PageRegistry &pages() { return m_pages; }
    MainWindow &window() { return *m_window; }
    RouteFrame &frame() { return *m_frame; }

    // Builds the window and shows the route frame; call after pages are registered.
    void createWindow();

    // The change of interface language: translator first, then the store.
    static void changeLanguage(AppContext &context, const QString &code);

    accounts::ApiClient *api() { return m_api.get(); }

private:
    void verifySignIn();

    std::unique_ptr<state::KeyValueStorage> m_storage;
    std::unique_ptr<OnlineStatus> m_online;
    std::unique_ptr<HostServices> m_host;
    ui::Translator m_translator;
    state::Store m_store;
    state::StorePersistor m_persistor;
    Router m_router;
    std::unique_ptr<accounts::SecretStore> m_secrets;
    std::unique_ptr<accounts::TokenVault> m_vault;
    std::unique_ptr<accounts::ApiClient> m_api;
    std::unique_ptr<accounts::ErrorReporter> m_errors;
    AppContext m_context;
    PageRegistry m_pages;
    std::unique_ptr<MainWindow> m_window;
    RouteFrame *m_frame = nullptr;
};

// The start language: the stored key "language" when it names a known language.
QString startLanguage(state::KeyValueStorage &storage);

} // namespace lumivo::shell
