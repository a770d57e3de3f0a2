#pragma once

#include <QWidget>

namespace lumivo::shell {

// The one window: 1280 x 720 logical pixels at start, never smaller.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    void setContent(QWidget *content);
    void centreOnScreen();
    // The icon for the task bar and the title bar. Set once the window is on screen: reading
    // it loads icon plugins the first paint does not need, and a headless picture none.
    void setApplicationIcon();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
};

} // namespace lumivo::shell
