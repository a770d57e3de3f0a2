#pragma once

#include "host_services.h"
#include "online_status.h"
#include "route_table.h"
#include "router.h"

#include "state/store.h"
#include "ui/translator.h"

#include <QWidget>

#include <functional>

namespace lumivo::accounts {
class ApiClient;
class ErrorReporter;
class TokenVault;
} // namespace lumivo::accounts

namespace lumivo::shell {

// What every page is given: the store, the texts, navigation and host services.
struct AppContext
{
    state::Store &store;
    ui::Translator &translator;
    Router &router;
    OnlineStatus &online;
    HostServices &host;
    // The server client and its error reporter; absent only in tests that need no server.
    accounts::ApiClient *api = nullptr;
    const accounts::ErrorReporter *errors = nullptr;
    accounts::TokenVault *tokens = nullptr;
    // Checks the sign-in with the server (the answer is not used).
    std::function<void()> checkAccessToken;
};

struct PageRequest
{
    AppContext &context;
    RouteMatch match;
    Location location;
};

using PageFactory = std::function<QWidget *(const PageRequest &request, QWidget *parent)>;

// Pages plug in by route pattern; a pattern without a page shows no page.
class PageRegistry
{
public:
    void add(const QString &pattern, PageFactory factory) { m_pages.insert(pattern, std::move(factory)); }
    const PageFactory *find(const QString &pattern) const
    {
        const auto it = m_pages.constFind(pattern);
        return it == m_pages.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, PageFactory> m_pages;
};

} // namespace lumivo::shell
