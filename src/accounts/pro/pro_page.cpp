#include "pro_page.h"

#include "accounts/api_types.h"
#include "accounts/error_reporter.h"
#include "ui/key_dispatcher.h"
#include "ui/labeled_input.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/raised_panel.h"
#include "ui/scroll_area.h"
#include "ui/styled_label.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lumivo::accounts {

namespace {

// A label that acts on a click.
class LinkLabel final : public ui::StyledLabel
{
public:
    LinkLabel(const QString &text, std::function<void()> action)
        : ui::StyledLabel(ui::TextStyle::Body1, text), m_action(std::move(action))
    {
        setColour(linkColour());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action();
    }

private:
    std::function<void()> m_action;
};

} // namespace

QColor linkColour()
{
    return ui::Theme::instance().palette.blue200;
}

ProPage::ProPage(shell::AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_frame(new ui::PageFrame(this))
{}

QString ProPage::t(const QString &key) const
{
    return m_context.translator.t(key);
}

ui::PageHeader *ProPage::makeHeader(const QString &titleKey, const QString &backTarget)
{
    auto *header = new ui::PageHeader(titleKey.isEmpty() ? QString() : t(titleKey));
    header->setBackTarget(backTarget);
    shell::Router &router = m_context.router;
    connect(header, &ui::PageHeader::navigateRequested, this, [&router](const QString &path) {
        router.navigate(path);
    });
    m_frame->setHeader(header);
    return header;
}

ui::RaisedPanel *ProPage::makePanel(int width, QVBoxLayout **column)
{
    auto *panel = new ui::RaisedPanel;
    if (width > 0)
        panel->setPanelWidth(width);
    *column = panel->column();
    return panel;
}

ui::LabeledInput *
ProPage::makeInput(const QString &labelKey, const QString &objectName, bool hidden)
{
    auto *input
        = new ui::LabeledInput(m_context.translator, labelKey.isEmpty() ? QString() : t(labelKey));
    input->setObjectName(objectName);
    input->lineEdit()->setObjectName(objectName + QStringLiteral("Edit"));
    if (hidden)
        input->lineEdit()->setEchoMode(QLineEdit::Password);
    return input;
}

QWidget *
ProPage::makeLink(const QString &text, const QString &objectName, std::function<void()> action)
{
    auto *link = new LinkLabel(text, std::move(action));
    link->setObjectName(objectName);
    return link;
}

void ProPage::setCentredContent(QWidget *content)
{
    // Centred while it fits; a form that grows taller than the room (every field showing its
    // text) scrolls instead of running under the bottom edge.
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(content, 0, 0, Qt::AlignCenter);
    auto *scroll = new ui::ScrollArea;
    scroll->setContent(holder);
    m_frame->setContent(scroll);
}

void ProPage::submitOnEnter(std::function<void()> action)
{
    ui::KeyDispatcher::instance().add(
        this, ui::KeyDispatcher::Page, [this, action = std::move(action)](QKeyEvent *event) {
            if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
                return false;
            if (!isVisible())
                return false;
            action();
            return true;
        });
}

void ProPage::showMessage(bool success, const QString &text, const QString &navigateTo)
{
    QJsonObject message{
        {QStringLiteral("type"), success ? QStringLiteral("success") : QStringLiteral("error")},
        {QStringLiteral("desc"), text},
    };
    if (!navigateTo.isEmpty())
        message.insert(QStringLiteral("navigateTo"), navigateTo);
    m_context.store.dispatch(QStringLiteral("msg/show"), message);
}

void ProPage::reportFailure(const ApiError &error)
{
    if (m_context.errors)
        m_context.errors->report(error);
}

} // namespace lumivo::accounts
