#pragma once

#include "app/app_context.h"
#include "app/page_registry.h"

#include "app/page.h"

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
    RouteFrame(app::AppContext &context, const app::PageRegistry &pages, QWidget *parent = nullptr);

    app::Page *currentPage() const { return m_page; }
    // The route pattern shown now; empty on the not-found page.
    QString currentPattern() const { return m_shownPattern; }
    bool showingOfflineNotice() const { return m_shownOffline; }
    bool showingNotFound() const { return m_page && m_shownPattern.isEmpty(); }
    // The message dialog, once a message has opened.
    ui::MessageDialog *messageDialog() const { return m_message; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRoute(bool rebuild);
    void setPage(app::Page *page);
    void syncMessage();
    void closeMessage();
    bool focusInPage() const;

    app::AppContext &m_context;
    const app::PageRegistry &m_pages;
    QString m_refocusName; // the focused control of a page being built again
    QPointer<app::Page> m_page;
    ui::MessageDialog *m_message = nullptr;
    quint64 m_shownSerial = 0;
    QString m_shownPattern;
    bool m_shownOffline = false;
    bool m_signedIn = false;
    // Whether a mouse button went down on the page shown now: a click that began on the page
    // before (the second half of a double click) must not act on this one.
    bool m_pressSeen = false;
};

} // namespace lumivo::shell
