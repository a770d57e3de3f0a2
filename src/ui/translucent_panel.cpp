#include "translucent_panel.h"

#include "decoration.h"
#include "metrics.h"
#include "theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::ui {

namespace {

QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

TranslucentPanel::TranslucentPanel(QWidget *parent) : QWidget(parent)
{
    using namespace metrics;
    markSurface(this);
    setContentsMargins(kTranslucentPadH, kTranslucentPadV, kTranslucentPadH, kTranslucentPadV);
}

QVBoxLayout *TranslucentPanel::column(int spacing)
{
    return bareColumn(this, spacing);
}

void TranslucentPanel::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.white, 1));
    painter.setBrush(metrics::withAlpha(palette.white, metrics::kTranslucentOpacity));
    painter.drawRoundedRect(box, Theme::kPanelRadius - 0.5, Theme::kPanelRadius - 0.5);
}

} // namespace lumivo::ui
