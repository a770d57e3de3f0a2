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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
};

} // namespace lumivo::shell
