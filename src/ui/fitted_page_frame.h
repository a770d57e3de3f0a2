#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

namespace lumivo::ui {

// A page frame whose content is shown scaled about its centre so that it fits between the
// header (24 px from the top) and the footer (24 px from the bottom), 24 px in from either
// side: the scale is the smallest of free width / content width, free height / content
// height and 1, so content is shrunk to fit and never enlarged. The content stays fully
// interactive (it is embedded in a graphics view). The scale is computed when the frame is
// shown and on every resize.
class FittedPageFrame : public QWidget
{
    Q_OBJECT
public:
    explicit FittedPageFrame(QWidget *parent = nullptr);

    void setHeader(QWidget *header);
    void setContent(QWidget *content);
    void setFooter(QWidget *footer);
    QWidget *content() const { return m_content; }

    // The content's own size; its size hint unless set.
    void setContentSize(const QSize &size);
    QSize contentSize() const;

    qreal contentScale() const { return m_scale; }
    void setBackground(const QString &assetPath);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QPointer<QWidget> m_header;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_footer;
    QGraphicsScene *m_scene;
    QGraphicsView *m_view;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QSize m_contentSize;
    qreal m_scale = 1.0;
    QString m_background;
};

// Gives `widget` the keyboard focus, also inside a fitted page: there the graphics view that
// shows it takes the window's focus too, so that typing reaches it without a click first.
void takeFocus(QWidget *widget, Qt::FocusReason reason = Qt::OtherFocusReason);

} // namespace lumivo::ui
