#include "pro_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivo::accounts {

namespace {

// Shapes are drawn on a 24 x 24 grid and scaled into the box.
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

} // namespace

void paintProIcon(QPainter &painter, ProIcon icon, const QRectF &box, const QColor &colour)
{
    QPainterPath path;
    switch (icon) {
    case ProIcon::Trash:
        path = trash();
        break;
    case ProIcon::Envelope:
        path = envelope();
        break;
    case ProIcon::Phone:
        path = phone();
        break;
    case ProIcon::Facebook:
        path = facebook();
        break;
    }
    const qreal side = qMin(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    painter.fillPath(path, colour);
    painter.restore();
}

} // namespace lumivo::accounts
