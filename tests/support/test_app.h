#pragma once

// One application window for the page tests: every page registered, stored values and
// credentials in memory, a host that records the links it is asked to open, and the server
// endpoints at a given address (a scripted server or the real local service) or no server.

#include "shell/application.h"

#include "state/actions.h"
#include "state/key_value_storage.h"
#include "state/views.h"
#include "ui/labeled_input.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QJsonObject>
#include <QLineEdit>
#include <QStringList>

#include <memory>

class RecordingHost final : public lumivo::app::HostServices
{
public:
    bool openExternalLink(const QString &link) override;
    // The save dialog answers with `savePath` at once (empty: the user cancels it).
    QString chooseSaveFile(const QString &proposedPath,
                           const QString &filterName,
                           const QString &suffix) override;
    QStringList opened;
    QString savePath;
    QStringList proposedSaves; // "<proposed path>|<filter name>|<suffix>" per dialog
};

struct TestAppOptions
{
    // The server's base address ("http://127.0.0.1:PORT"); empty: no server at all.
    QString server = {};
    QString language = QStringLiteral("mn-mn");
    // The stored record to start from (members as plain JSON values).
    QJsonObject record = {};
    bool online = true;
    // Storage that outlives the application (restarts); in memory and owned when null.
    lumivo::state::KeyValueStorage *storage = nullptr;
    // The moment the application's clock shows (it stands still).
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    // Wait until the window is active (focus moves need it).
    bool waitActive = false;
};

class TestApp : public lumivo::shell::Application
{
public:
    explicit TestApp(const TestAppOptions &options = {});

    RecordingHost &host();
    lumivo::app::FixedOnlineStatus &online();

    QString t(const QString &key) const;
    lumivo::app::Page *page() { return frame().currentPage(); }
    template<class T>
    T *pageAs()
    {
        return qobject_cast<T *>(page());
    }
    template<class T>
    T *child(const QString &name)
    {
        return page() ? page()->findChild<T *>(name) : nullptr;
    }
    // Opens a path, in a mode when one is given.
    void open(const QString &path, const QJsonObject &state = {}, const QString &mode = {});
    void dispatch(const lumivo::state::Action &action) { store().dispatch(action); }

    lumivo::ui::LabeledInput *input(const QString &name);
    void type(const QString &name, const QString &text);
    QAbstractButton *button(const QString &name) { return child<QAbstractButton>(name); }
    void pressEnter();

    bool messageOpen();
    QString messageText();
    QString messageType();
    bool signedIn();
    QString mode();
};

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

// Lets one storage outlive several application starts.
class BorrowedStorage final : public lumivo::state::KeyValueStorage
{
public:
    explicit BorrowedStorage(lumivo::state::KeyValueStorage &inner) : m_inner(inner) {}
    void read(const QString &k, std::function<void(std::optional<QString>)> done) override
    {
        m_inner.read(k, std::move(done));
    }
    std::optional<QString> readNow(const QString &k) override { return m_inner.readNow(k); }
    bool write(const QString &k, const QString &v) override { return m_inner.write(k, v); }
    void remove(const QString &k) override { m_inner.remove(k); }

private:
    lumivo::state::KeyValueStorage &m_inner;
};
