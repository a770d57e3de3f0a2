#include "application.h"

#include "state/languages.h"
#include "state/views.h"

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
    , m_context{m_store, m_translator, m_router, *m_online, *m_host, nullptr, nullptr, nullptr, {}}
{
    m_store.addEffect([this](const state::Action &action) {
        if (action.type == QLatin1String("change/language"))
            m_storage->write(state::kLanguageKey, action.payload.toString());
    });
    m_persistor.restore();

    if (!options.withoutServer) {
        m_secrets = options.secrets ? std::move(options.secrets) : accounts::makeDefaultSecretStore();
        m_vault = std::make_unique<accounts::TokenVault>(*m_secrets);
        m_vault->load(m_storage.get());
        accounts::installLogoutEffect(m_store, *m_vault);
        accounts::ApiClient::Options apiOptions;
        apiOptions.settings = accounts::loadApiSettings();
        m_api = std::make_unique<accounts::ApiClient>(m_store, *m_vault, std::move(apiOptions));
        m_api->setCurrentPath(m_router.path());
        QObject::connect(&m_router, &Router::locationChanged, m_api.get(),
                         [this] { m_api->setCurrentPath(m_router.path()); });
        m_errors = std::make_unique<accounts::ErrorReporter>(m_store, m_translator);
        m_context.api = m_api.get();
        m_context.errors = m_errors.get();
        m_context.tokens = m_vault.get();
        m_context.checkAccessToken = [this] { verifySignIn(); };
    }
}

void Application::verifySignIn()
{
    // The answer is not used: an expired sign-in is handled by the client's refresh rules.
    const QString type = state::UserView(m_store.state()).type();
    const auto operation = type == QLatin1String("graduated")
                               ? accounts::Operation::UserVerifyAccessToken
                               : accounts::Operation::SoftwareUserVerifyAccessToken;
    m_api->run(operation, {}, m_api.get(), [](const accounts::ApiResult &) {});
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
