#include "route_frame.h"

#include "not_found_page.h"
#include "offline_notice_page.h"

#include "state/actions.h"
#include "state/views.h"
#include "ui/focusable.h"
#include "ui/message_dialog.h"

#include <QApplication>
#include <QResizeEvent>
#include <QTimer>

namespace lumivo::shell {

using state::SliceId;

RouteFrame::RouteFrame(app::AppContext &context, const app::PageRegistry &pages, QWidget *parent)
    : QWidget(parent), m_context(context), m_pages(pages)
{
    m_signedIn = state::UserView(context.store.state()).loggedIn();
    connect(&context.router, &app::Router::locationChanged, this, [this] { showRoute(false); });
    connect(&context.store, &state::Store::changed, this, [this](state::SliceMask changed) {
        if (changed & state::sliceBit(SliceId::Msg))
            syncMessage();
        if (changed & state::sliceBit(SliceId::User)) {
            const bool signedIn = state::UserView(m_context.store.state()).loggedIn();
            if (signedIn != m_signedIn) {
                m_signedIn = signedIn;
                showRoute(false); // guards decide again
            }
        }
    });
    // Texts are read when a page is built: a new language rebuilds the page shown.
    connect(
        &context.translator, &ui::Translator::languageChanged, this, [this] { showRoute(true); });

    showRoute(false);
    syncMessage();
    qApp->installEventFilter(this);
}

void RouteFrame::showRoute(bool rebuild)
{
    using app::GuardOutcome;
    const app::Location location = m_context.router.location();
    const std::optional<app::RouteMatch> match = app::matchRoute(location.path);
    GuardOutcome outcome;
    if (match) {
        outcome = app::evaluateGuards(match->guards, m_signedIn, m_context.online.isOnline());
        if (outcome.kind == GuardOutcome::Redirect) {
            m_context.router.replace(outcome.redirectTo);
            return;
        }
    }
    const app::PageFactory *factory = match ? m_pages.find(match->pattern) : nullptr;
    if (!factory) {
        // A path that leads nowhere says so, rather than showing an empty window.
        if (!rebuild && showingNotFound() && location.serial == m_shownSerial)
            return;
        m_shownPattern.clear();
        m_shownOffline = false;
        m_shownSerial = location.serial;
        qWarning("No page for the path %s", qPrintable(location.path));
        setPage(new NotFoundPage(m_context, this));
        return;
    }
    const bool offline = outcome.kind == GuardOutcome::Offline;
    if (!rebuild && m_page && location.serial == m_shownSerial && offline == m_shownOffline
        && match->pattern == m_shownPattern) {
        return; // the same visit is already on screen
    }
    // The same page built again (in another language, say): the focus returns to the
    // control of the same name.
    const bool samePage = m_page && match->pattern == m_shownPattern && offline == m_shownOffline;
    QWidget *focus = QApplication::focusWidget();
    m_refocusName
        = samePage && focus && m_page->isAncestorOf(focus) ? focus->objectName() : QString();
    m_shownSerial = location.serial;
    m_shownPattern = match->pattern;
    m_shownOffline = offline;

    app::Page *page = offline ? new OfflineNoticePage(m_context, this)
                              : (*factory)(app::PageRequest{m_context, *match, location}, this);
    if (!page) {
        // The route's page refused what the path names (an unknown exercise, say).
        qWarning("No page for the path %s", qPrintable(location.path));
        m_shownPattern.clear();
        page = new NotFoundPage(m_context, this);
    }
    setPage(page);
}

void RouteFrame::setPage(app::Page *page)
{
    if (m_page) {
        m_page->hide();
        m_page->deleteLater(); // the page's timers, handlers and loads go with it
    }
    m_page = page;
    m_pressSeen = false;
    page->setGeometry(rect());
    page->show();
    if (m_message)
        m_message->raise();
    // Last: what the page does on showing may navigate again.
    page->pageShown();
    // A form opens with the focus in its first empty field, once the page has laid out.
    // Elsewhere the page itself holds the focus, so that the first Tab reaches its first
    // control; a control the window handed the focus to unasked would be skipped by it.
    QTimer::singleShot(0, page, [this, page] {
        if (page != m_page)
            return;
        if (QWidget *same
            = m_refocusName.isEmpty() ? nullptr : page->findChild<QWidget *>(m_refocusName)) {
            m_refocusName.clear();
            same->setFocus(Qt::OtherFocusReason);
            return;
        }
        QWidget *focus = QApplication::focusWidget();
        const bool unasked = focus && ui::isKeyboardControl(focus) && !ui::showsFocusRing(focus);
        if ((!focusInPage() || unasked) && !page->focusFirstEmptyField())
            page->setFocus(Qt::OtherFocusReason);
    });
}

void RouteFrame::syncMessage()
{
    const state::MsgView msg(m_context.store.state());
    // Made when a message first opens: most sessions never need it.
    if (!m_message && !msg.open())
        return;
    if (!m_message) {
        m_message = new ui::MessageDialog(m_context.translator, this);
        connect(m_message, &ui::MessageDialog::closeRequested, this, &RouteFrame::closeMessage);
    }
    m_message->setMessage(msg.type() == QLatin1String("success") ? ui::MessageDialog::Success
                                                                 : ui::MessageDialog::Error,
                          msg.desc());
    m_message->setOpen(msg.open());
    m_message->raise();
}

void RouteFrame::closeMessage()
{
    const QString navigateTo = state::MsgView(m_context.store.state()).navigateTo();
    m_context.store.dispatch(state::actions::hideMessage());
    if (!navigateTo.isEmpty()) {
        m_context.router.navigate(navigateTo);
        return;
    }
    // The message hands the focus back where it was; when that is gone, to the form.
    if (m_page && !focusInPage())
        m_page->focusFirstEmptyField();
}

bool RouteFrame::focusInPage() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && m_page && m_page->isAncestorOf(focus);
}

bool RouteFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!m_page || !widget || (widget != m_page && !m_page->isAncestorOf(widget)))
        return false;
    if (type == QEvent::MouseButtonPress) {
        m_pressSeen = true;
        return false;
    }
    return !m_pressSeen;
}

void RouteFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(rect());
}

} // namespace lumivo::shell
