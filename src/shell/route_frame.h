#pragma once

#include "app_context.h"

#include <QPointer>
#include <QWidget>

namespace lumivo::ui {
class MessageDialog;
}

namespace lumivo::shell {

// Shows the page that the route table selects for the current location, after
// its guards, with the application message above every page.
class RouteFrame : public QWidget
{
    Q_OBJECT
public:
    RouteFrame(AppContext &context, const PageRegistry &pages, QWidget *parent = nullptr);

    QWidget *currentPage() const { return m_page; }
    // The route pattern shown now; empty when no page shows.
    QString currentPattern() const { return m_shownPattern; }
    bool showingOfflineNotice() const { return m_shownOffline; }
    ui::MessageDialog *messageDialog() const { return m_message; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRoute(bool rebuild);
    void setPage(QWidget *page);
    void syncMessage();
    void closeMessage();

    AppContext &m_context;
    const PageRegistry &m_pages;
    QPointer<QWidget> m_page;
    ui::MessageDialog *m_message = nullptr;
    quint64 m_shownSerial = 0;
    QString m_shownPattern;
    bool m_shownOffline = false;
    bool m_signedIn = false;
};

} // namespace lumivo::shell
