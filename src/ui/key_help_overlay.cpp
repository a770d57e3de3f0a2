#include "key_help_overlay.h"

#include "decoration.h"
#include "focusable.h"
#include "parent_cover.h"

#include "metrics.h"
#include "round_icon_button.h"
#include "theme.h"
#include "translator.h"
#include "translucent_panel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lumivo::ui {

KeyHelpOverlay::KeyHelpOverlay(const Translator &translator,
                               const QList<KeyHint::Kind> &hints,
                               QWidget *parent)
    : QWidget(parent)
{
    const Palette &palette = Theme::instance().palette;
    setObjectName(QStringLiteral("keyHelp"));
    setFocusPolicy(Qt::StrongFocus);
    // It paints its backdrop over the page: the rings of its controls go on it, not beneath.
    markSurface(this);
    hide();

    auto *panel = new TranslucentPanel;
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(metrics::kKeyHintsApart);
    for (KeyHint::Kind kind : hints)
        row->addWidget(new KeyHint(kind, translator), 0, Qt::AlignBottom);
    panel->column()->addLayout(row);

    auto *centre = new QVBoxLayout(this);
    centre->addStretch();
    centre->addWidget(panel, 0, Qt::AlignHCenter);
    centre->addStretch();

    m_close = new RoundIconButton(IconKind::Cross, this);
    m_close->setObjectName(QStringLiteral("closeKeyHelp"));
    m_close->setAccessibleName(translator.t(QStringLiteral("close")));
    m_close->setColours(palette.white, palette.black);
    connect(m_close, &RoundIconButton::clicked, this, &KeyHelpOverlay::close);

    coverParent(this);
}

void KeyHelpOverlay::open()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (isHidden())
        m_focusBefore = QApplication::focusWidget();
    raise();
    show();
    // The close button holds the focus: Enter, Space or Escape close the help.
    m_close->setFocus(Qt::OtherFocusReason);
}

bool KeyHelpOverlay::focusNextPrevChild(bool next)
{
    return cycleFocusWithin(this, next);
}

void KeyHelpOverlay::close()
{
    if (isHidden())
        return;
    hide();
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
    Q_EMIT closed();
}

void KeyHelpOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     metrics::withAlpha(Theme::instance().palette.primaryMain,
                                        metrics::kOverlayBackdropOpacity));
}

void KeyHelpOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KeyHelpOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = metrics::kOverlayCloseInset;
    const QSize size = m_close->sizeHint();
    m_close->setGeometry(width() - inset - size.width(), inset, size.width(), size.height());
}

} // namespace lumivo::ui
