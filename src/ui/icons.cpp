#include "icons.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace lumivo::ui {

namespace {

// Icons are designed on a 16 x 16 grid and scaled to the box.
constexpr qreal kGrid = 16;

QPainterPath stroked(const QPainterPath &line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath arrowRight()
{
    QPainterPath line = polyline({{2.5, 8}, {13, 8}});
    line.addPath(polyline({{8.5, 3.2}, {13.3, 8}, {8.5, 12.8}}));
    return stroked(line, 2.2);
}

QPainterPath chevronRight()
{
    return stroked(polyline({{5.5, 2.5}, {11, 8}, {5.5, 13.5}}), 2.4);
}

QPainterPath rotated(const QPainterPath &path, qreal degrees)
{
    QTransform t;
    t.translate(kGrid / 2, kGrid / 2);
    t.rotate(degrees);
    t.translate(-kGrid / 2, -kGrid / 2);
    return t.map(path);
}

// The larger artwork (trash, envelope, phone, social page) is drawn on a 24 x 24 grid.
constexpr qreal kLargeGrid = 24;

QPainterPath trash()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 5, 18, 2.4), 1, 1); // lid
    path.addRoundedRect(QRectF(9, 2.5, 6, 3), 1, 1);  // handle
    QPainterPath can;
    can.moveTo(5, 8.5);
    can.lineTo(19, 8.5);
    can.lineTo(17.8, 21);
    can.quadTo(17.6, 22, 16.6, 22);
    can.lineTo(7.4, 22);
    can.quadTo(6.4, 22, 6.2, 21);
    can.closeSubpath();
    // Grooves cut out of the can.
    QPainterPath grooves;
    for (qreal x : {8.8, 11.3, 13.8})
        grooves.addRoundedRect(QRectF(x, 11, 1.4, 8), 0.7, 0.7);
    path.addPath(can.subtracted(grooves));
    return path;
}

QPainterPath envelope()
{
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
    QPainterPath flap;
    flap.moveTo(2.5, 6.5);
    flap.lineTo(12, 13.5);
    flap.lineTo(21.5, 6.5);
    flap.lineTo(21.5, 8.6);
    flap.lineTo(12, 15.6);
    flap.lineTo(2.5, 8.6);
    flap.closeSubpath();
    return body.subtracted(flap);
}

QPainterPath phone()
{
    // A handset: two rounded ends joined by a curved grip.
    QPainterPath path;
    path.moveTo(6.6, 2.5);
    path.lineTo(9.6, 2.5);
    path.lineTo(11, 7.5);
    path.lineTo(8.6, 9.6);
    path.cubicTo(9.8, 12.2, 11.8, 14.2, 14.4, 15.4);
    path.lineTo(16.5, 13);
    path.lineTo(21.5, 14.4);
    path.lineTo(21.5, 17.4);
    path.cubicTo(21.5, 19.8, 19.8, 21.5, 17.4, 21.5);
    path.cubicTo(9.2, 21, 3, 14.8, 2.5, 6.6);
    path.cubicTo(2.5, 4.2, 4.2, 2.5, 6.6, 2.5);
    path.closeSubpath();
    return path;
}

QPainterPath facebook()
{
    // The rounded square with the lower-case f cut out of it.
    QPainterPath square;
    square.addRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
    QPainterPath f;
    f.moveTo(13.4, 22);
    f.lineTo(13.4, 14);
    f.lineTo(11, 14);
    f.lineTo(11, 11);
    f.lineTo(13.4, 11);
    f.lineTo(13.4, 9);
    f.cubicTo(13.4, 6.6, 14.8, 5.3, 17, 5.3);
    f.lineTo(19, 5.4);
    f.lineTo(19, 8.1);
    f.lineTo(17.6, 8.1);
    f.cubicTo(16.6, 8.1, 16.4, 8.6, 16.4, 9.3);
    f.lineTo(16.4, 11);
    f.lineTo(19, 11);
    f.lineTo(18.6, 14);
    f.lineTo(16.4, 14);
    f.lineTo(16.4, 22);
    f.closeSubpath();
    return square.subtracted(f);
}

QPainterPath fromLargeGrid(const QPainterPath &path)
{
    QTransform t;
    t.scale(kGrid / kLargeGrid, kGrid / kLargeGrid);
    return t.map(path);
}

QPainterPath gridPath(IconKind kind)
{
    switch (kind) {
    case IconKind::ArrowRight:
        return arrowRight();
    case IconKind::ArrowDown:
        return rotated(arrowRight(), 90);
    case IconKind::ArrowLeft:
        return rotated(arrowRight(), 180);
    case IconKind::ArrowUp:
        return rotated(arrowRight(), 270);
    case IconKind::ChevronRight:
        return chevronRight();
    case IconKind::ChevronDown:
        return rotated(chevronRight(), 90);
    case IconKind::ChevronLeft:
        return rotated(chevronRight(), 180);
    case IconKind::ChevronUp:
        return rotated(chevronRight(), 270);
    case IconKind::Check:
        return stroked(polyline({{2.5, 8.5}, {6.2, 12.2}, {13.5, 4}}), 2.4);
    case IconKind::Cross: {
        QPainterPath line = polyline({{3.5, 3.5}, {12.5, 12.5}});
        line.addPath(polyline({{12.5, 3.5}, {3.5, 12.5}}));
        return stroked(line, 2.2);
    }
    case IconKind::Plus: {
        QPainterPath line = polyline({{8, 2.5}, {8, 13.5}});
        line.addPath(polyline({{2.5, 8}, {13.5, 8}}));
        return stroked(line, 2.2);
    }
    case IconKind::CircleCheck: {
        const QPainterPath mark = stroked(polyline({{4.7, 8.3}, {7, 10.6}, {11.4, 5.8}}), 1.7);
        return circle({8, 8}, 8).subtracted(mark);
    }
    case IconKind::CircleExclamation: {
        QPainterPath mark = stroked(polyline({{8, 4}, {8, 8.6}}), 1.8);
        mark.addPath(circle({8, 11.6}, 1.1));
        return circle({8, 8}, 8).subtracted(mark.simplified());
    }
    case IconKind::CircleNotch: {
        // Three quarters of a ring, open at the upper right.
        QPainterPath arc;
        arc.arcMoveTo(QRectF(1.2, 1.2, 13.6, 13.6), 60);
        arc.arcTo(QRectF(1.2, 1.2, 13.6, 13.6), 60, 285);
        return stroked(arc, 2.2);
    }
    case IconKind::Lock: {
        QPainterPath body;
        body.addRoundedRect(QRectF(2.5, 7, 11, 8.5), 1.6, 1.6);
        QPainterPath shackle;
        shackle.moveTo(5, 7.5);
        shackle.lineTo(5, 5);
        shackle.arcTo(QRectF(5, 2, 6, 6), 180, -180);
        shackle.lineTo(11, 7.5);
        return body.united(stroked(shackle, 1.8));
    }
    case IconKind::Bell: {
        QPainterPath bell;
        bell.moveTo(3, 12);
        bell.cubicTo(4.2, 10.5, 4, 8.5, 4, 7);
        bell.cubicTo(4, 4.5, 5.8, 2.6, 8, 2.6);
        bell.cubicTo(10.2, 2.6, 12, 4.5, 12, 7);
        bell.cubicTo(12, 8.5, 11.8, 10.5, 13, 12);
        bell.closeSubpath();
        QPainterPath clapper = circle({8, 13.4}, 1.6);
        return bell.united(clapper);
    }
    case IconKind::Inbox: {
        QPainterPath outline = polyline({{1.5, 9},
                                         {3.5, 3},
                                         {12.5, 3},
                                         {14.5, 9},
                                         {14.5, 13},
                                         {1.5, 13},
                                         {1.5, 9},
                                         {5.5, 9},
                                         {6.5, 10.5},
                                         {9.5, 10.5},
                                         {10.5, 9},
                                         {14.5, 9}});
        return stroked(outline, 1.6);
    }
    case IconKind::Trash:
        return fromLargeGrid(trash());
    case IconKind::Envelope:
        return fromLargeGrid(envelope());
    case IconKind::Phone:
        return fromLargeGrid(phone());
    case IconKind::Facebook:
        return fromLargeGrid(facebook());
    case IconKind::CirclePause: {
        QPainterPath bars;
        bars.addRect(QRectF(5.2, 4.6, 2, 6.8));
        bars.addRect(QRectF(8.8, 4.6, 2, 6.8));
        return circle({8, 8}, 8).subtracted(bars);
    }
    case IconKind::CirclePlay: {
        QPainterPath triangle = polyline({{6, 4.4}, {11.6, 8}, {6, 11.6}});
        triangle.closeSubpath();
        return circle({8, 8}, 8).subtracted(triangle);
    }
    case IconKind::ChevronDoubleLeft:
    case IconKind::ChevronDoubleRight: {
        QTransform left;
        left.translate(-2.6, 0);
        QTransform right;
        right.translate(2.6, 0);
        const QPainterPath chevron
            = kind == IconKind::ChevronDoubleLeft ? rotated(chevronRight(), 180) : chevronRight();
        return left.map(chevron).united(right.map(chevron));
    }
    case IconKind::Keyboard: {
        // A key board: two rows of keys and a space bar cut out of a rounded body.
        QPainterPath body;
        body.addRoundedRect(QRectF(0.5, 3, 15, 10), 1.6, 1.6);
        QPainterPath keys;
        for (qreal y : {4.8, 7.3}) {
            for (qreal x : {2.3, 4.9, 7.5, 10.1, 12.7})
                keys.addRect(QRectF(x, y, 1.4, 1.4));
        }
        keys.addRect(QRectF(4.5, 9.9, 7, 1.4));
        return body.subtracted(keys);
    }
    }
    return {};
}

} // namespace

QPainterPath iconPath(IconKind kind, const QRectF &box)
{
    const qreal side = std::min(box.width(), box.height());
    QTransform t;
    t.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    t.scale(side / kGrid, side / kGrid);
    return t.map(gridPath(kind));
}

void paintIcon(QPainter &painter, IconKind kind, const QRectF &box, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(iconPath(kind, box), colour);
    painter.restore();
}

void paintSpinner(
    QPainter &painter, const QRectF &box, const QColor &colour, qreal thickness, qreal phase)
{
    // One cycle: the arc grows from a dot to three quarters and shrinks back while the
    // whole ring turns, as indeterminate progress rings do.
    const qreal side = std::min(box.width(), box.height());
    const QRectF ring(box.center().x() - side / 2 + thickness / 2,
                      box.center().y() - side / 2 + thickness / 2,
                      side - thickness,
                      side - thickness);
    const qreal t = phase - std::floor(phase);
    const qreal grow = t < 0.5 ? t * 2 : (1 - t) * 2; // 0..1..0
    const qreal eased = grow * grow * (3 - 2 * grow);
    const qreal span = 10 + 260 * eased;
    const qreal start = -t * 720 - (t < 0.5 ? 0 : 260 * (1 - eased));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, thickness);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, qRound(start * 16), qRound(-span * 16));
    painter.restore();
}

qreal spinPhase(qint64 elapsedMs)
{
    constexpr int kPeriodMs = 1400;
    constexpr qreal kStillPhase = 0.35;
    return std::fmod(kStillPhase + qreal(elapsedMs % kPeriodMs) / kPeriodMs, 1.0);
}

qreal spinAngle(qint64 elapsedMs, int periodMs)
{
    if (periodMs <= 0)
        return 0;
    return 360.0 * qreal(elapsedMs % periodMs) / periodMs;
}

} // namespace lumivo::ui
