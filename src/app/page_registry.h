#pragma once

#include "router.h"
#include "routes.h"

#include <QHash>

#include <functional>

namespace lumivo::app {

struct AppContext;
class Page;

struct PageRequest
{
    AppContext &context;
    RouteMatch match;
    Location location;
};

using PageFactory = std::function<Page *(const PageRequest &request, QWidget *parent)>;

// The page of each declared route. Each subsystem registers the pages it owns.
class PageRegistry
{
public:
    void add(const Route &route, PageFactory factory)
    {
        Q_ASSERT_X(!m_pages.contains(route.pattern), "PageRegistry::add", "a route has one page");
        m_pages.insert(route.pattern, std::move(factory));
    }
    // Puts another page on a route that has one (a test's page with stand-in services).
    void replace(const Route &route, PageFactory factory)
    {
        m_pages.insert(route.pattern, std::move(factory));
    }
    // Registers a page type built as Type(context, routeState, parent) or Type(context, parent).
    template<class Type>
    void add(const Route &route)
    {
        add(route, [](const PageRequest &request, QWidget *parent) -> Page * {
            if constexpr (std::is_constructible_v<Type,
                                                  AppContext &,
                                                  const QJsonObject &,
                                                  QWidget *>)
                return new Type(request.context, request.location.state, parent);
            else
                return new Type(request.context, parent);
        });
    }
    const PageFactory *find(const QString &pattern) const
    {
        const auto it = m_pages.constFind(pattern);
        return it == m_pages.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, PageFactory> m_pages;
};

} // namespace lumivo::app
