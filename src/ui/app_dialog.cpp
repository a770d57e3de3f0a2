#include "app_dialog.h"

#include "decoration.h"
#include "focusable.h"
#include "host_window.h"
#include "key_dispatcher.h"
#include "metrics.h"
#include "page_frame.h"
#include "theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumivo::ui {

using namespace metrics;

namespace {

// The white surface of a dialog.
class DialogSurface : public QWidget
{
public:
    explicit DialogSurface(QWidget *parent) : QWidget(parent)
    {
        markSurface(this);
        auto *decoration = new BoxDecoration(this);
        decoration->setElevation(3);
        decoration->setRadius(kDialogRadius);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(rect(), kDialogRadius, kDialogRadius);
        painter.fillPath(path, Theme::instance().palette.white);
    }
};

} // namespace

AppDialog::AppDialog(QWidget *anchor)
    : QWidget(anchor), m_anchor(anchor), m_surface(new DialogSurface(this)), m_width(kDialogWidth)
{
    markSurface(this);
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(m_surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    hide();
    if (anchor)
        connect(anchor, &QObject::destroyed, this, &QObject::deleteLater);
    KeyDispatcher::instance().add(
        this, KeyDispatcher::Dialog, [this](QKeyEvent *event) { return takeKey(event); });
}

bool AppDialog::takeKey(QKeyEvent *event)
{
    if (!m_open)
        return false;
    // Another dialog over this one has the focus: its keys are its own.
    QWidget *focus = QApplication::focusWidget();
    const bool mine = focus && (focus == this || isAncestorOf(focus));
    if (focus && !mine)
        return false;
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!event->isAutoRepeat())
            escape();
        return true;
    }
    // A modal dialog: its own controls answer the key, no handler of the page beneath.
    if (mine) {
        const KeyDispatcher::Bypass bypass;
        QCoreApplication::sendEvent(focus, event);
    }
    return true;
}

void AppDialog::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        m_surface->layout()->addWidget(content);
        // A content whose size changes (a longer text) asks for a new layout: follow it.
        content->installEventFilter(this);
    }
    relayout();
}

void AppDialog::setDialogWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    relayout();
}

void AppDialog::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    if (open) {
        attachToHost();
        m_focusBefore = QApplication::focusWidget();
        relayout();
        show();
        raise();
        const QList<QWidget *> chain = focusChainWithin(this);
        QWidget *first = m_defaultFocus && chain.contains(m_defaultFocus.data())
                             ? m_defaultFocus.data()
                             : (chain.isEmpty() ? this : chain.first());
        first->setFocus(Qt::OtherFocusReason);
    } else {
        // The focus goes back where it was; when that is gone (the page beneath changed), it
        // leaves the dialog for nowhere, and the page decides where it goes.
        QWidget *focus = QApplication::focusWidget();
        if (m_focusBefore && m_focusBefore->isVisible())
            m_focusBefore->setFocus(Qt::OtherFocusReason);
        else if (focus && (focus == this || isAncestorOf(focus)))
            focus->clearFocus();
        hide();
        m_focusBefore = nullptr;
    }
    Q_EMIT openChanged(open);
}

void AppDialog::attachToHost()
{
    // The overlay belongs on the real window, whatever page or scaled frame opened it.
    QWidget *host = m_anchor ? hostWindow(m_anchor) : parentWidget();
    if (!host || host == this)
        return;
    if (m_host != host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        host->installEventFilter(this);
    }
    if (parentWidget() != host)
        setParent(host);
}

bool AppDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        relayout();
    if (watched == m_host && m_open) {
        if (event->type() == QEvent::Resize)
            relayout();
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void AppDialog::relayout()
{
    if (QWidget *parent = parentWidget())
        setGeometry(parent->rect());
    const int maxHeight = std::max(0, height() - 2 * kDialogMargin);
    const int width = std::min(m_width, std::max(0, this->width() - 2 * kDialogMargin));
    const int contentHeight = m_content ? preferredHeight(m_content, width) : 0;
    const int height = std::min(contentHeight, maxHeight);
    m_surface->setGeometry(
        (this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void AppDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(Theme::instance().palette.black, kDialogDimOpacity));
}

// The overlay swallows the pointer: the page beneath is out of reach while a dialog is open.
void AppDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void AppDialog::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void AppDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void AppDialog::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool AppDialog::focusNextPrevChild(bool next)
{
    // Tab cycles through the dialog's own controls and never reaches the page beneath. Hidden,
    // it keeps no focus: a focus held on a hidden button would leave Tab nowhere to go.
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    return cycleFocusWithin(this, next);
}

void AppDialog::keyPressEvent(QKeyEvent *event)
{
    // Nothing typed here reaches the page's widgets.
    event->accept();
}

} // namespace lumivo::ui
