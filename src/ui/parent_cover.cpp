#include "parent_cover.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lumivo::ui {

namespace {

class ParentCover : public QObject
{
public:
    ParentCover(QWidget *cover, bool stayOnTop)
        : QObject(cover), m_cover(cover), m_stayOnTop(stayOnTop)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_cover && watched == m_cover->parentWidget()) {
            if (event->type() == QEvent::Resize)
                m_cover->setGeometry(m_cover->parentWidget()->rect());
            else if (m_stayOnTop && event->type() == QEvent::ChildAdded && m_cover->isVisible())
                m_cover->raise();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_cover;
    bool m_stayOnTop;
};

} // namespace

void coverParent(QWidget *widget, bool stayOnTop)
{
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return;
    widget->setGeometry(parent->rect());
    parent->installEventFilter(new ParentCover(widget, stayOnTop));
}

} // namespace lumivo::ui
