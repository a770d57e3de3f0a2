#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

class QPainter;
class QRectF;

namespace lumivo::ui {

class HoverGrow;

// Colour of the practice bar for today's minutes: success light from 30 minutes on,
// warning light from 15, else error light.
QColor practiceBarColor(double minutes);

// A tile of the exercises page. Active: a raised panel without padding, 180 x 196, that
// grows under the pointer, with the picture (80 px, 120 px for a school user), the name
// under it and, for non-school users with a practice time, a 45 x 6 bar in the practice
// colour. Inactive: the same size with a dashed primary border, a 70 px picture and no
// action.
class ExerciseTile : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ExerciseTile(const QString &picture, const QString &name, QWidget *parent = nullptr);

    void setPicture(const QString &assetPath);
    void setName(const QString &name);
    QString name() const { return text(); }
    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setSchool(bool school);
    void setPracticeMinutes(std::optional<double> minutes);
    bool showsPracticeBar() const;

    HoverGrow *hoverGrow() const { return m_grow; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void changed();
    void paintActive(QPainter &painter);
    void paintInactive(QPainter &painter);

    QString m_picture;
    bool m_active = true;
    bool m_school = false;
    std::optional<double> m_minutes;
    HoverGrow *m_grow;
};

} // namespace lumivo::ui
