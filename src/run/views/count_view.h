#pragma once

#include <QColor>
#include <QWidget>

namespace lumivo::run {

// The lead-in and the pause: one number or letter in very large bold digits in the middle
// of an empty screen. The run decides what it shows and when.
class CountView : public QWidget
{
    Q_OBJECT
public:
    explicit CountView(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Filled with a colour when it stands alone (the lead-in); transparent otherwise.
    void setGround(const QColor &colour) { m_ground = colour; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_ground;
};

} // namespace lumivo::run
