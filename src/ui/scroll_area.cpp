#include "scroll_area.h"

#include "theme.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lumivo::ui {

namespace {

QString css(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 3);
}

} // namespace

QString thinScrollBarStyle(Qt::Orientation orientation)
{
    const Palette &palette = Theme::instance().palette;
    const int width = Theme::kScrollBarWidth;
    // Corners of 5 px on a 5 px bar are as round as the bar allows.
    const int radius = width / 2;
    const bool vertical = orientation == Qt::Vertical;
    return QStringLiteral("QScrollBar:%6 { %7: %1px; margin: 0; border: none; background: %2;"
                          " border-radius: %5px; }"
                          "QScrollBar::handle:%6 { background: %3; border-radius: %5px;"
                          " min-%8: 24px; }"
                          "QScrollBar::handle:%6:hover, QScrollBar::handle:%6:pressed {"
                          " background: %4; }"
                          "QScrollBar::add-line:%6, QScrollBar::sub-line:%6 { %8: 0;"
                          " border: none; background: none; }"
                          "QScrollBar::add-page:%6, QScrollBar::sub-page:%6 {"
                          " background: none; }")
        .arg(width)
        .arg(css(palette.scrollTrack), css(palette.scrollThumb), css(palette.scrollThumbHover))
        .arg(radius)
        .arg(vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"),
             vertical ? QStringLiteral("width") : QStringLiteral("height"),
             vertical ? QStringLiteral("height") : QStringLiteral("width"));
}

ScrollArea::ScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // No Tab stop of its own: the controls inside take the focus, and it scrolls to them
    // (and takes the keys they leave, such as Page Down).
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setStyleSheet(thinScrollBarStyle());
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void ScrollArea::setCentredContent(QWidget *content, bool fullWidth)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    if (fullWidth && content->maximumWidth() < QWIDGETSIZE_MAX) {
        // Capped: as wide as the area allows up to the cap, in the middle of what is left.
        // The content outweighs the stretches on its sides, which take only what it leaves.
        constexpr int kOutweigh = 1 << 16;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(content, kOutweigh);
        row->addStretch(1);
        column->addLayout(row);
    } else if (fullWidth) {
        column->addWidget(content);
    } else {
        // Centred by a row of its own rather than by alignment: the row measures wrapped text
        // at the width the content really gets, where the column would measure it at its own.
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(content);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
    setContent(holder);
}

void ScrollArea::setContent(QWidget *content)
{
    if (content)
        content->setAutoFillBackground(false);
    setWidget(content);
}

} // namespace lumivo::ui
