#include "main_window.h"

#include "ui/theme.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace lumivo::shell {

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    using ui::Theme;
    setWindowTitle(QStringLiteral("Lumivo Memory"));
    setMinimumSize(Theme::kWindowWidth, Theme::kWindowHeight);
    resize(Theme::kWindowWidth, Theme::kWindowHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::instance().palette.windowBackground);
    setPalette(palette);
    setAutoFillBackground(true);
}

void MainWindow::setContent(QWidget *content)
{
    m_content = content;
    content->setParent(this);
    content->setGeometry(rect());
}

void MainWindow::setApplicationIcon()
{
    QIcon icon(QStringLiteral(":/icons/32x32.png"));
    icon.addFile(QStringLiteral(":/icons/128x128.png"));
    icon.addFile(QStringLiteral(":/icons/128x128@2x.png"));
    setWindowIcon(icon);
}

void MainWindow::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

} // namespace lumivo::shell
