#pragma once

#include "accounts/api_types.h"
#include "shell/app_context.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace lumivo::ui {
class BigButton;
class LabeledInput;
class PageFrame;
class PageHeader;
class RaisedPanel;
} // namespace lumivo::ui

namespace lumivo::accounts {

// The common body of the account pages: a PageFrame filling the page, a header whose back
// button goes through the router, and helpers for texts, fields and messages.
class ProPage : public QWidget
{
    Q_OBJECT
public:
    ProPage(shell::AppContext &context, QWidget *parent);

protected:
    QString t(const QString &key) const;
    // A header titled by `titleKey` (none when empty) whose back button opens `backTarget`.
    ui::PageHeader *makeHeader(const QString &titleKey, const QString &backTarget);
    // A white panel of the given width (0: as wide as its content) with its column.
    ui::RaisedPanel *makePanel(int width, QVBoxLayout **column);
    ui::LabeledInput *
    makeInput(const QString &labelKey, const QString &objectName, bool hidden = false);
    // A text in the link colour with a pointer that runs `action` when clicked.
    QWidget *makeLink(const QString &text, const QString &objectName, std::function<void()> action);
    // The page's content, centred across the width.
    void setCentredContent(QWidget *content);
    // Enter anywhere on the page runs `action` (an open message takes the key first).
    void submitOnEnter(std::function<void()> action);

    // The application message; `navigateTo` is opened when it is closed.
    void showMessage(bool success, const QString &text, const QString &navigateTo = {});
    void reportFailure(const ApiError &error);

    shell::AppContext &m_context;
    ui::PageFrame *m_frame;
};

// The link colour of the account pages.
QColor linkColour();
// The logo of the sign-in and registration panels, 28 px high.
QWidget *makeLogo();
// "Not registered?" followed by its link, centred.
QWidget *makeFooterLine(const QString &text, QWidget *link);

} // namespace lumivo::accounts
