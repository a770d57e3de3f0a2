#include "application.h"

#include "net/api_client.h"
#include "state/actions.h"
#include "state/languages.h"
#include "state/views.h"
#include "ui/accessibility.h"

namespace lumivo::shell {

QString startLanguage(state::KeyValueStorage &storage)
{
    const std::optional<QString> stored = storage.readNow(state::kLanguageKey);
    if (stored && state::isInterfaceLanguage(stored->trimmed()))
        return stored->trimmed();
    return state::interfaceLanguages().first();
}

namespace {
template<class T, class Default>
std::unique_ptr<T> orDefault(std::unique_ptr<T> given)
{
    return given ? std::move(given) : std::make_unique<Default>();
}

// The store as it starts: the initial tree in the start language.
state::AppState initialStateIn(const QString &language)
{
    state::AppState initial = state::initialState();
    QJsonObject general = initial.value(state::SliceId::General).toObject();
    general.insert(QStringLiteral("language"), language);
    initial.slice(state::SliceId::General) = state::makeSlice(general);
    return initial;
}
} // namespace

Application::Application(Options options)
    : m_storage(
        orDefault<state::KeyValueStorage, state::MemoryKeyValueStorage>(std::move(options.storage)))
    , m_online(orDefault<app::OnlineStatus, app::SystemOnlineStatus>(std::move(options.online)))
    , m_host(orDefault<app::HostServices, app::DesktopHostServices>(std::move(options.host)))
    , m_clock(orDefault<state::Clock, state::SystemClock>(std::move(options.clock)))
    , m_random(orDefault<state::RandomSource, state::RandomSource>(std::move(options.random)))
    , m_translator(startLanguage(*m_storage))
    , m_persistor(m_store, *m_storage, [this] { return m_random->uuid(); })
{
    ui::installAccessibleControls();
    // The interface language lives in the store: the translator follows it, and the choice is
    // kept under "language" for the next start.
    m_store.replaceSlices(initialStateIn(m_translator.language()));
    m_store.addEffect([this](const state::Action &action) {
        if (action.type == state::action_names::kChangeLanguage)
            m_storage->write(state::kLanguageKey, action.payload.toString());
    });
    QObject::connect(
        &m_store, &state::Store::changed, &m_translator, [this](state::SliceMask changed) {
            if (changed & state::sliceBit(state::SliceId::General))
                followLanguage();
        });
    // The language of the last start wins over a record that says otherwise.
    const QString start = m_translator.language();
    QObject::connect(&m_persistor, &state::StorePersistor::restored, &m_translator, [this, start] {
        if (state::GeneralView(m_store.state()).language() != start)
            m_store.dispatch(state::actions::changeLanguage(start));
    });
    m_persistor.setTexts([this](const QString &key) { return m_translator.t(key); });
    m_persistor.restore();

    if (options.withoutServer) {
        m_secrets = std::make_unique<net::MemorySecretStore>();
        m_vault = std::make_unique<net::TokenVault>(*m_secrets);
        m_vault->load();
        m_api = std::make_unique<net::OfflineApi>(*m_vault);
    } else {
        m_secrets = options.secrets ? std::move(options.secrets) : net::makeDefaultSecretStore();
        m_vault = std::make_unique<net::TokenVault>(*m_secrets);
        m_vault->load(m_storage.get());
        net::installLogoutEffect(m_store, *m_vault);
        net::ApiClient::Options apiOptions;
        apiOptions.settings = net::loadApiSettings();
        apiOptions.texts = [this](const QString &key) {
            return m_translator.t(key);
        };
        auto client = std::make_unique<net::ApiClient>(m_store, *m_vault, std::move(apiOptions));
        client->setCurrentPath(m_router.path());
        QObject::connect(&m_router,
                         &app::Router::locationChanged,
                         client.get(),
                         [this, c = client.get()] { c->setCurrentPath(m_router.path()); });
        m_api = std::move(client);
    }
    m_errors = std::make_unique<net::ErrorReporter>(
        m_store, [this](const QString &key) { return m_translator.t(key); });
    m_results = std::make_unique<results::ResultsStore>(options.resultsPath);
    tellResultsProblems();
    // A student removed from the device takes its history along.
    m_store.addEffect([this](const state::Action &action) {
        if (action.type == state::action_names::kRemoveStudent) {
            const QJsonValue id = action.payload;
            m_results->removePrincipal(
                id.isString() ? id.toString() : QString::number(id.toVariant().toLongLong()));
        }
    });
    m_context = std::make_unique<app::AppContext>(app::AppContext{m_store,
                                                                  m_translator,
                                                                  m_router,
                                                                  *m_online,
                                                                  *m_host,
                                                                  *m_api,
                                                                  *m_errors,
                                                                  *m_vault,
                                                                  *m_clock,
                                                                  *m_random,
                                                                  *m_results});
}

void Application::followLanguage()
{
    m_translator.setLanguage(state::GeneralView(m_store.state()).language());
}

// A history that could not be read, or cannot be kept, is said once; the runs go on.
void Application::tellResultsProblems()
{
    const auto tell = [this](const QString &key) {
        m_store.dispatch(
            state::actions::showMessage(state::MessageType::Error, m_translator.t(key)));
    };
    if (m_results->openOutcome() == results::OpenOutcome::KeptAside)
        tell(QStringLiteral("progress.historyKeptAside"));
    else if (m_results->openOutcome() == results::OpenOutcome::Unavailable)
        tell(QStringLiteral("progress.historyUnavailable"));
    QObject::connect(m_results.get(), &results::ResultsStore::writeFailed, &m_translator, [tell] {
        tell(QStringLiteral("progress.historyNotSaved"));
    });
}

Application::~Application()
{
    m_window.reset(); // pages go before the services they use
}

void Application::createWindow()
{
    m_window = std::make_unique<MainWindow>();
    m_frame = new RouteFrame(*m_context, m_pages);
    m_window->setContent(m_frame);
}

} // namespace lumivo::shell
