#pragma once

#include "app_context.h"

#include "net/api_types.h"
#include "state/actions.h"
#include "ui/translator.h"

#include <QWidget>

#include <functional>

class QKeyEvent;

namespace lumivo::ui {
class BigButton;
class LabeledInput;
class LinkLabel;
class PageFrame;
class PageHeader;
class RaisedPanel;
} // namespace lumivo::ui

namespace lumivo::app {

// What every page stands on: a PageFrame filling the page, a header whose back button goes
// through the router, the pieces the pages are made of (panels, fields, links, the footer
// button), window-wide keys while the page is on screen, and the application message.
class Page : public QWidget
{
    Q_OBJECT
public:
    Page(AppContext &context, QWidget *parent);

    // Called by the route frame once the page is on screen. What opening a page does to the
    // store or asks of the server starts here, never in a constructor.
    virtual void pageShown() {}

    // Puts the focus in the first empty text field, in Tab order (a form page when it opens,
    // and when a message over it closes without handing the focus back). False without one.
    bool focusFirstEmptyField();

protected:
    QString t(const QString &key, const ui::TextArgs &args = {}) const;
    ui::PageFrame *frame() const { return m_frame; }

    // A header titled by the text of `titleKey` (no title when empty) whose back button
    // opens `backTo`.
    ui::PageHeader *makeHeader(const QString &titleKey, const Route &backTo);
    // A header whose back button runs `backAction` (no back button when empty).
    ui::PageHeader *makeHeader(const QString &titleKey, std::function<void()> backAction = {});

    // The page's content, centred across the width and the height; taller content scrolls.
    void setCentredContent(QWidget *content);
    void setContent(QWidget *content);
    // The footer's one button, centred.
    ui::BigButton *makeFooterButton(const QString &titleKey, const QString &objectName);

    // A white panel of the given width (0: as wide as its content).
    ui::RaisedPanel *makePanel(int width = 0);
    ui::LabeledInput *
    makeInput(const QString &labelKey, const QString &objectName, bool hidden = false);
    // A text in the link colour that runs `action` when clicked.
    ui::LinkLabel *makeLink(const QString &text, const QString &objectName, std::function<void()> action);

    // Window-wide keys, offered while this page is on screen and no application message is
    // open; the handler returns true when it took the key.
    void onKey(std::function<bool(QKeyEvent *)> handler);
    // Enter anywhere on the page runs `action` (a held key does not repeat it).
    void onEnter(std::function<void()> action);

    // The application message; `navigateTo` is opened when it is closed.
    void showMessage(state::MessageType type, const QString &text, const QString &navigateTo = {});
    void showError(const QString &text) { showMessage(state::MessageType::Error, text); }
    void reportFailure(const net::ApiError &error);

    AppContext &m_context;

private:
    ui::PageFrame *m_frame;
};

} // namespace lumivo::app
