#pragma once

#include "text_painter.h"
#include "theme.h"

#include <QWidget>

namespace lumivo::ui {

// A text in one of the type styles: the style's transform, colour, line height and text
// shadow. Text cannot be selected.
class StyledLabel : public QWidget
{
    Q_OBJECT
public:
    explicit StyledLabel(TextStyle style, const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    TextStyle textStyle() const { return m_style; }
    void setTextStyle(TextStyle style);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);
    void setElide(bool elide);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void changed();

    TextStyle m_style;
    QString m_text;
    QColor m_colour;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wrap = false;
    bool m_elide = false;
};

} // namespace lumivo::ui
