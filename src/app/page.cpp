#include "page.h"

#include "state/views.h"
#include "ui/big_button.h"
#include "ui/centred_row.h"
#include "ui/focusable.h"
#include "ui/key_dispatcher.h"
#include "ui/labeled_input.h"
#include "ui/link_label.h"
#include "ui/page_frame.h"
#include "ui/page_header.h"
#include "ui/raised_panel.h"
#include "ui/round_icon_button.h"
#include "ui/scroll_area.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lumivo::app {

Page::Page(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_frame(new ui::PageFrame(this))
{}

QString Page::t(const QString &key, const ui::TextArgs &args) const
{
    return m_context.translator.t(key, args);
}

ui::PageHeader *Page::makeHeader(const QString &titleKey, const Route &backTo)
{
    const QString path = backTo.path();
    return makeHeader(titleKey, [this, path] { m_context.router.navigate(path); });
}

ui::PageHeader *Page::makeHeader(const QString &titleKey, std::function<void()> backAction)
{
    auto *header = new ui::PageHeader(titleKey.isEmpty() ? QString() : t(titleKey));
    header->backButton()->setAccessibleName(t(QStringLiteral("back")));
    if (backAction)
        header->setBackAction(std::move(backAction));
    m_frame->setHeader(header);
    return header;
}

void Page::setCentredContent(QWidget *content)
{
    // Centred while it fits; a form that grows taller than the room scrolls instead of
    // running under the bottom edge.
    auto *scroll = new ui::ScrollArea;
    scroll->setCentredContent(content);
    m_frame->setContent(scroll);
}

void Page::setContent(QWidget *content)
{
    m_frame->setContent(content);
}

ui::BigButton *Page::makeFooterButton(const QString &titleKey, const QString &objectName)
{
    auto *button = new ui::BigButton(t(titleKey));
    button->setObjectName(objectName);
    m_frame->setFooter(ui::centredRow(button));
    return button;
}

ui::RaisedPanel *Page::makePanel(int width)
{
    auto *panel = new ui::RaisedPanel;
    if (width > 0)
        panel->setPanelWidth(width);
    return panel;
}

ui::LabeledInput *Page::makeInput(const QString &labelKey, const QString &objectName, bool hidden)
{
    auto *input
        = new ui::LabeledInput(m_context.translator, labelKey.isEmpty() ? QString() : t(labelKey));
    input->setObjectName(objectName);
    input->lineEdit()->setObjectName(objectName + QStringLiteral("Edit"));
    if (hidden)
        input->lineEdit()->setEchoMode(QLineEdit::Password);
    return input;
}

ui::LinkLabel *
Page::makeLink(const QString &text, const QString &objectName, std::function<void()> action)
{
    auto *link = new ui::LinkLabel(ui::TextStyle::Body1, text);
    link->setObjectName(objectName);
    connect(link, &ui::LinkLabel::clicked, this, std::move(action));
    return link;
}

void Page::onKey(std::function<bool(QKeyEvent *)> handler)
{
    ui::KeyDispatcher::instance().add(
        this, ui::KeyDispatcher::Page, [this, handler = std::move(handler)](QKeyEvent *event) {
            if (!isVisible() || state::MsgView(m_context.store.state()).open())
                return false;
            return handler(event);
        });
}

void Page::onEnter(std::function<void()> action)
{
    onKey([action = std::move(action)](QKeyEvent *event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        if (ui::focusTakesEnter())
            return false; // Enter on a link or a button is that control's
        if (!event->isAutoRepeat())
            action();
        return true;
    });
}

void Page::showMessage(state::MessageType type, const QString &text, const QString &navigateTo)
{
    m_context.store.dispatch(state::actions::showMessage(type, text, navigateTo));
}

void Page::reportFailure(const net::ApiError &error)
{
    m_context.errors.report(error);
}

bool Page::focusFirstEmptyField()
{
    for (QWidget *next = nextInFocusChain(); next && next != this;
         next = next->nextInFocusChain()) {
        auto *edit = qobject_cast<QLineEdit *>(next);
        if (edit && isAncestorOf(edit) && edit->isVisibleTo(this) && edit->isEnabled()
            && !edit->isReadOnly() && edit->text().isEmpty()
            && (edit->focusPolicy() & Qt::TabFocus)) {
            edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace lumivo::app
