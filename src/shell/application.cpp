#include "application.h"

#include "state/languages.h"

namespace lumivo::shell {

QString startLanguage(state::KeyValueStorage &storage)
{
    const std::optional<QString> stored = storage.readNow(state::kLanguageKey);
    if (stored && state::isInterfaceLanguage(stored->trimmed()))
        return stored->trimmed();
    return state::interfaceLanguages().first();
}

static std::unique_ptr<state::KeyValueStorage> orMemory(std::unique_ptr<state::KeyValueStorage> s)
{
    return s ? std::move(s) : std::make_unique<state::MemoryKeyValueStorage>();
}

Application::Application(Options options)
    : m_storage(orMemory(std::move(options.storage)))
    , m_online(options.online ? std::move(options.online) : std::make_unique<SystemOnlineStatus>())
    , m_host(options.host ? std::move(options.host) : std::make_unique<DesktopHostServices>())
    , m_translator(startLanguage(*m_storage))
    , m_persistor(m_store, *m_storage)
    , m_context{m_store, m_translator, m_router, *m_online, *m_host}
{
    m_store.addEffect([this](const state::Action &action) {
        if (action.type == QLatin1String("change/language"))
            m_storage->write(state::kLanguageKey, action.payload.toString());
    });
    m_persistor.restore();
}

Application::~Application()
{
    m_window.reset(); // pages go before the services they use
}

void Application::createWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_frame = new RouteFrame(m_context, m_pages);
    m_window->setContent(m_frame);
}

void Application::changeLanguage(AppContext &context, const QString &code)
{
    context.translator.setLanguage(code);
    context.store.dispatch(QStringLiteral("change/language"), code);
}

} // namespace lumivo::shell
