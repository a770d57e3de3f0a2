#pragma once

#include "app/page.h"
#include "app/page_registry.h"

#include <QJsonObject>

namespace lumivo::run {

// /exercises/main/<key>/exercise: the run of a generated problem. For now it shows what the
// settings page handed over (the run's context, its settings and a summary of the problem),
// and takes the problem's decoded pictures from the shelf, so that they live as long as the
// run does.
class RunPage : public app::Page
{
    Q_OBJECT
public:
    RunPage(app::AppContext &context,
            const QString &exerciseKey,
            const QJsonObject &routeState,
            QWidget *parent = nullptr);

    ~RunPage() override;

    // The lines the page lists.
    static QStringList describe(const QString &exerciseKey, const QJsonObject &routeState);
    qsizetype pictureCount() const;
    // The route state held no problem that can be run (an old link, a hand-made state).
    bool isUnreadable() const { return m_unreadable; }

private:
    std::shared_ptr<const void> m_pictures;
    qsizetype m_pictureCount = 0;
    bool m_unreadable = false;
};

void registerPages(app::PageRegistry &pages);

} // namespace lumivo::run
