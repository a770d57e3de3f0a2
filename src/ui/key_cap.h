#pragma once

#include "icons.h"

#include <QWidget>

#include <optional>

namespace lumivo::ui {

// A keyboard key: a raised panel without padding, 6 px corners, 44 px high and 44 px wide
// unless given, showing a label (body1) or an icon.
class KeyCap : public QWidget
{
    Q_OBJECT
public:
    explicit KeyCap(IconKind icon, QWidget *parent = nullptr);
    explicit KeyCap(const QString &label, int width = 0, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp(int width);

    std::optional<IconKind> m_icon;
    QString m_label;
};

} // namespace lumivo::ui
