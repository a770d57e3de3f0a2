#include "loading_overlay.h"
#include "parent_cover.h"

#include "icons.h"
#include "metrics.h"
#include "spin_driver.h"
#include "theme.h"

#include <QEvent>
#include <QPainter>

namespace lumivo::ui {

LoadingOverlay::LoadingOverlay(QWidget *parent) : QWidget(parent), m_spin(new SpinDriver(this))
{
    Q_ASSERT(parent);
    // The pointer stops here: nothing under the cover can be clicked.
    setAttribute(Qt::WA_NoMousePropagation);
    coverParent(this, true);
    raise();
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    using namespace metrics;
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(palette.black, kLoadingDimOpacity));
    const QRectF spinner(
        QPointF(width() / 2.0 - kSpinnerSize / 2.0, height() / 2.0 - kSpinnerSize / 2.0),
        QSizeF(kSpinnerSize, kSpinnerSize));
    paintSpinner(
        painter, spinner, palette.white, kSpinnerThickness, spinPhase(m_spin->elapsedMs()));
}

void LoadingOverlay::showEvent(QShowEvent *)
{
    setGeometry(parentWidget()->rect());
    raise();
    m_spin->setRunning(true);
}

void LoadingOverlay::hideEvent(QHideEvent *)
{
    m_spin->setRunning(false);
}

} // namespace lumivo::ui
