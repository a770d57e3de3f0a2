#pragma once

#include <QPointer>
#include <QWidget>

namespace lumivo::ui {

// A modal dialog over the dimmed page: an overlay covering the whole window (also when it
// is opened from inside a scaled page) with a surface of 20 px corners, 400 px wide unless
// given, in the middle. While open it takes every pointer event and every key: keys go to its
// own controls only, Tab cycles among them, and Escape runs escape() (closing, unless a
// dialog says otherwise); clicks outside do not close it. It takes the focus when it opens
// (on its default control, else the first) and gives it back where it was when it closes.
// The dialog lives as long as the widget it was created for.
class AppDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AppDialog(QWidget *anchor);

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setDialogWidth(int width);
    int dialogWidth() const { return m_width; }

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    void open() { setOpen(true); }
    void close() { setOpen(false); }

    QWidget *surface() const { return m_surface; }
    // The control that has the focus when the dialog opens: the safe answer.
    void setDefaultFocus(QWidget *widget) { m_defaultFocus = widget; }

    // What Escape does: closes, unless overridden (as the dialog's cancel or close).
    virtual void escape() { close(); }

Q_SIGNALS:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void attachToHost();
    void relayout();
    bool takeKey(QKeyEvent *event);

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_host;
    QWidget *m_surface;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_defaultFocus;
    int m_width;
    bool m_open = false;
};

} // namespace lumivo::ui
