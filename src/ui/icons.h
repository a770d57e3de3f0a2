#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The icon artwork of the controls, drawn as vector paths in a square box.
namespace lumivo::ui {

enum class IconKind {
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    ChevronLeft,
    ChevronRight,
    ChevronDown,
    ChevronUp,
    CircleCheck,
    CircleExclamation,
    Check,
    Cross,
    Plus,
    CircleNotch,
    Lock,
    Bell,
    Inbox,
    Trash,
    Envelope,
    Phone,
    Facebook,
    Keyboard,
    CirclePause,
    CirclePlay,
    ChevronDoubleLeft,
    ChevronDoubleRight,
};

// The filled outline of an icon fitted in the square centred in `box`.
QPainterPath iconPath(IconKind kind, const QRectF &box);

void paintIcon(QPainter &painter, IconKind kind, const QRectF &box, const QColor &colour);

// The indeterminate spinner ring: an arc whose length and start follow `phase` in [0, 1).
void paintSpinner(
    QPainter &painter, const QRectF &box, const QColor &colour, qreal thickness, qreal phase);

// The spinner's phase at a time; a still frame (time 0) already shows a long arc.
qreal spinPhase(qint64 elapsedMs);

// A rotation of `periodMs` for spinning icons, as an angle in degrees for a time stamp.
qreal spinAngle(qint64 elapsedMs, int periodMs);

} // namespace lumivo::ui
