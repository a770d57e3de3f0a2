#pragma once

#include "main_window.h"
#include "route_frame.h"

#include "app/app_context.h"
#include "app/page_registry.h"
#include "net/api.h"
#include "net/error_reporter.h"
#include "net/secret_store.h"
#include "net/token_vault.h"
#include "results/results_store.h"
#include "state/clock.h"
#include "state/key_value_storage.h"
#include "state/persistence.h"
#include "state/random_source.h"
#include "state/store.h"
#include "ui/translator.h"

#include <memory>

namespace lumivo::shell {

// Everything one window needs, built in start-up order: the services, the translator, the
// store and its restore (with the device id), the server client, then the window.
class Application
{
public:
    struct Options
    {
        // Where stored values live; in memory when null (tests, headless rendering).
        std::unique_ptr<state::KeyValueStorage> storage;
        std::unique_ptr<app::OnlineStatus> online;
        std::unique_ptr<app::HostServices> host;
        // Where the credentials live; the platform keychain (or its file fallback) when null.
        std::unique_ptr<net::SecretStore> secrets;
        std::unique_ptr<state::Clock> clock;
        std::unique_ptr<state::RandomSource> random;
        // No server at all (headless page pictures): a stand-in answers every request and
        // credentials stay in memory.
        bool withoutServer = false;
        // The history of runs; a private temporary file when empty.
        QString resultsPath;
    };

    explicit Application(Options options);
    ~Application();

    app::AppContext &context() { return *m_context; }
    state::Store &store() { return m_store; }
    state::StorePersistor &persistor() { return m_persistor; }
    app::Router &router() { return m_router; }
    ui::Translator &translator() { return m_translator; }
    app::PageRegistry &pages() { return m_pages; }
    MainWindow &window() { return *m_window; }
    RouteFrame &frame() { return *m_frame; }
    net::Api &api() { return *m_api; }
    results::ResultsStore &results() { return *m_results; }

    // Builds the window and shows the route frame; call after pages are registered.
    void createWindow();
    bool hasWindow() const { return m_frame != nullptr; }

private:
    void followLanguage();
    void tellResultsProblems();

    std::unique_ptr<state::KeyValueStorage> m_storage;
    std::unique_ptr<app::OnlineStatus> m_online;
    std::unique_ptr<app::HostServices> m_host;
    std::unique_ptr<state::Clock> m_clock;
    std::unique_ptr<state::RandomSource> m_random;
    ui::Translator m_translator;
    state::Store m_store;
    state::StorePersistor m_persistor;
    app::Router m_router;
    std::unique_ptr<net::SecretStore> m_secrets;
    std::unique_ptr<net::TokenVault> m_vault;
    std::unique_ptr<net::Api> m_api;
    std::unique_ptr<net::ErrorReporter> m_errors;
    std::unique_ptr<results::ResultsStore> m_results;
    std::unique_ptr<app::AppContext> m_context;
    app::PageRegistry m_pages;
    std::unique_ptr<MainWindow> m_window;
    RouteFrame *m_frame = nullptr;
};

// The start language: the stored key "language" when it names a known language.
QString startLanguage(state::KeyValueStorage &storage);

} // namespace lumivo::shell
