#pragma once

#include "host_services.h"
#include "online_status.h"
#include "router.h"

#include "net/api.h"
#include "net/error_reporter.h"
#include "net/token_vault.h"
#include "results/results_store.h"
#include "state/clock.h"
#include "state/random_source.h"
#include "state/store.h"
#include "ui/translator.h"

namespace lumivo::app {

// What every page is given: the store, the texts, navigation, the server and the services
// of the host, the history of runs. Every member is always there; a run without a server has
// stand-ins.
struct AppContext
{
    state::Store &store;
    ui::Translator &translator;
    Router &router;
    OnlineStatus &online;
    HostServices &host;
    net::Api &api;
    const net::ErrorReporter &errors;
    net::TokenVault &tokens;
    const state::Clock &clock;
    state::RandomSource &random;
    results::ResultsStore &results;
};

} // namespace lumivo::app
