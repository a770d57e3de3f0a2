#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace lumivo::accounts {

// Icons of the account pages that the shared icon set lacks, drawn as vector shapes in the
// square centred in `box`.
enum class ProIcon { Trash, Envelope, Phone, Facebook };

void paintProIcon(QPainter &painter, ProIcon icon, const QRectF &box, const QColor &colour);

} // namespace lumivo::accounts
