#pragma once

#include <QPointer>
#include <QWidget>

class QPainter;
class QRectF;

namespace lumivo::ui {

// The frame of most pages: the background picture covering the window; the header at the
// top, the footer at the bottom with 40 px free under it, and the content centred at full
// width in between, 20 px from both. A content whose vertical size policy expands (a
// ScrollArea) takes the whole height between them. A frame made with a parent (its page)
// fills that parent and follows its size.
class PageFrame : public QWidget
{
    Q_OBJECT
public:
    explicit PageFrame(QWidget *parent = nullptr);

    void setHeader(QWidget *header);
    void setContent(QWidget *content);
    void setFooter(QWidget *footer);
    QWidget *header() const { return m_header; }
    QWidget *content() const { return m_content; }
    QWidget *footer() const { return m_footer; }

    // "/images/bg.png" unless changed; an empty path paints no picture.
    void setBackground(const QString &assetPath);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place(QPointer<QWidget> &slot, QWidget *widget);
    void relayout();

    QPointer<QWidget> m_header;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_footer;
    QString m_background;
};

// Height a widget wants at a given width.
int preferredHeight(const QWidget *widget, int width);

// Paints the page background picture covering `rect` (nothing when it is missing).
void paintPageBackground(QPainter &painter, const QRect &rect, const QString &assetPath);

} // namespace lumivo::ui
