#pragma once

#include <QWidget>

class QPainter;
class QRectF;

namespace lumivo::ui {

// A picture drawn inside the widget's box, aspect ratio kept (contain), aligned to the top.
// A missing picture draws nothing.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(const QString &assetPath = {}, QWidget *parent = nullptr);

    QString picture() const { return m_assetPath; }
    void setPicture(const QString &assetPath);
    // Box size used as size hint (the picture's own size when not set).
    void setBoxSize(const QSize &size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_assetPath;
    QSize m_boxSize;
};

// Paints a picture contained and top-aligned in `box`; nothing when it is missing.
void paintPicture(QPainter &painter, const QString &assetPath, const QRectF &box);

} // namespace lumivo::ui
