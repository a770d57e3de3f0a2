#include "page_frame.h"

#include "pdf_canvas.h"

#include <QImage>

namespace lumivo::print {

namespace {
const QString kCouncil = QStringLiteral("Norvale Memory Sports Council");

const QImage &logo()
{
    static const QImage picture(QStringLiteral(":/images/logo.png"));
    return picture;
}

qreal lineHeight(Face face, qreal points)
{
    return worksheetMetrics(face, points).height();
}

// The "Name: ____  ID: ____" line, its rules level with the text's foot.
void paintNameLine(QPainter &painter, QPointF origin, qreal height)
{
    const QFont font = worksheetFont(Face::Bold, 10);
    const QFontMetricsF metrics = worksheetMetrics(Face::Bold, 10);
    const qreal baseline = origin.y() + metrics.ascent();
    qreal x = origin.x();
    const auto rule = [&](qreal lengthCm) {
        const qreal thickness = cm(0.025);
        painter.fillRect(QRectF(x, baseline - thickness, cm(lengthCm), thickness), Qt::black);
        x += cm(lengthCm);
    };
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto &[label, length] :
         {std::pair{QStringLiteral("Name:"), 5.0}, std::pair{QStringLiteral("ID:"), 2.0}}) {
        painter.drawText(QRectF(x, origin.y(), metrics.horizontalAdvance(label), height),
                         Qt::AlignLeft | Qt::AlignTop,
                         label);
        x += metrics.horizontalAdvance(label);
        rule(length);
        x += cm(0.25);
    }
}

// The A1/A2 boxes and the score circle, right-aligned in `header`.
void paintScoreBoxes(QPainter &painter, const QRectF &header, qreal boxHeightCm)
{
    const qreal boxWidth = cm(3), boxHeight = cm(boxHeightCm), gap = cm(0.25);
    const qreal circle = cm(1.5), scoreHeight = cm(0.5);
    const qreal groupWidth = boxWidth + gap + circle;
    const qreal left = header.right() - groupWidth;
    const qreal boxesTop = header.center().y() - (2 * boxHeight + gap) / 2;
    for (int i = 0; i < 2; ++i) {
        const QRectF box(left, boxesTop + i * (boxHeight + gap), boxWidth, boxHeight);
        paintBox(painter, box, 0.025);
        paintText(painter,
                  box.adjusted(cm(0.25), 0, 0, 0),
                  QStringLiteral("A%1").arg(i + 1),
                  Face::Bold,
                  10,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
    const qreal circleTop = header.center().y() - (circle + scoreHeight) / 2;
    const QRectF round(left + boxWidth + gap, circleTop, circle, circle);
    const qreal border = cm(0.025);
    painter.setPen(QPen(Qt::black, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(round.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    paintText(painter,
              QRectF(round.left(), round.bottom(), circle, scoreHeight),
              QStringLiteral("score"),
              Face::Bold,
              10);
}
} // namespace

void paintText(
    QPainter &painter, const QRectF &box, const QString &text, Face face, qreal points, int flags)
{
    painter.setFont(worksheetFont(face, points));
    painter.setPen(Qt::black);
    painter.drawText(box, flags, text);
}

void paintBox(QPainter &painter, const QRectF &box, qreal widthCm)
{
    const qreal width = cm(widthCm);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

namespace {
thread_local QString t_titleNote;
} // namespace

TitleNoteScope::TitleNoteScope(const QString &note) : m_previous(t_titleNote)
{
    t_titleNote = note;
}

TitleNoteScope::~TitleNoteScope()
{
    t_titleNote = m_previous;
}

QString currentTitleNote()
{
    return t_titleNote;
}

void paintHeader(QPainter &painter,
                 const QRectF &header,
                 const HeaderStyle &style,
                 const QString &titleLine,
                 bool recall)
{
    // Left: the logo, then the lines, the whole group centred on the header's height.
    const QImage &picture = logo();
    const QSizeF logoSize
        = picture.isNull()
              ? QSizeF(style.logoWidth, 0)
              : QSizeF(style.logoWidth, style.logoWidth * picture.height() / picture.width());
    const qreal line = lineHeight(Face::Bold, 10);
    const int lines = recall ? 3 : 2;
    const qreal textLeft = header.left() + logoSize.width() + cm(0.25);
    const qreal textTop = header.center().y() - lines * line / 2;
    if (!picture.isNull())
        painter.drawImage(
            QRectF(QPointF(header.left(), header.center().y() - logoSize.height() / 2), logoSize),
            picture);
    const QString note = currentTitleNote();
    const QStringList heading{
        kCouncil, note.isEmpty() ? titleLine : titleLine + QStringLiteral(" | ") + note};
    for (int i = 0; i < heading.size(); ++i)
        paintText(painter,
                  QRectF(textLeft, textTop + i * line, header.width(), line),
                  heading.at(i),
                  Face::Bold,
                  10,
                  Qt::AlignLeft | Qt::AlignTop);
    if (recall) {
        paintNameLine(painter, QPointF(textLeft, textTop + 2 * line), line);
        paintScoreBoxes(painter, header, style.scoreBoxHeight);
    }
}

QRectF paintPageFrame(QPainter &painter, const QSizeF &pageSize, const FrameTexts &texts)
{
    const QRectF column(cm(1), cm(0.4), pageSize.width() - cm(2), pageSize.height() - cm(0.8));
    const QRectF header(column.topLeft(), QSizeF(column.width(), cm(2)));
    paintHeader(painter,
                header,
                HeaderStyle{},
                texts.title + QStringLiteral(" - ") + pageTypeName(texts.page.type),
                texts.page.type == PageType::Recall);

    QRectF body(column.left(), header.bottom() + cm(0.2), column.width(), 0);
    qreal bodyBottom = column.bottom() - cm(0.2);
    if (texts.page.of > 0) {
        const QRectF footer(column.left(), column.bottom() - cm(0.5), column.width(), cm(0.5));
        paintText(painter,
                  footer,
                  QStringLiteral("Page %1 of %2").arg(texts.page.number).arg(texts.page.of),
                  Face::Regular,
                  10);
        bodyBottom = footer.top() - cm(0.2);
    }
    body.setBottom(bodyBottom);
    return body;
}

} // namespace lumivo::print
