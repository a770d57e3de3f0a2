#pragma once

#include <QAbstractButton>
#include <QColor>

#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace lumivo::ui {

class HoverGrow;

// Today's practice that fills the bar (and turns it to success).
inline constexpr double kPracticeGoalMinutes = 30;

// Colour of the practice bar for today's minutes: success light from 30 minutes on,
// warning light from 15, else error light.
QColor practiceBarColor(double minutes);

// Where the parts of an active tile go. The picture sits where it sits above a one-line name,
// so that the pictures of a row stay level whatever the names; a longer name uses the room
// between the picture and the bar (or the tile's bottom), and is drawn smaller when even its
// wrapped lines do not fit.
struct TileGeometry
{
    QRectF picture;
    QRectF name;
    qreal nameScale = 1.0;
    QRectF bar; // empty without a bar
};
// `nameHeightAt(scale)`: the height of the name wrapped at the name's width at a size scale.
// `barRoom`: the room of a bar is kept even without one (a row where other tiles have bars).
TileGeometry tileGeometry(const QRectF &inner,
                          int picture,
                          qreal oneLine,
                          bool bar,
                          bool barRoom,
                          const std::function<qreal(qreal scale)> &nameHeightAt);

// A tile of the exercises page. Active: a raised panel without padding, 180 x 196, that
// grows under the pointer, with the picture (80 px, 120 px for a school user), the name
// under it and, for non-school users with a practice time, a 45 x 6 bar in the practice
// colour. Inactive: the same size, flat on a faint grey, with a faded 70 px picture and name,
// a lock in its corner and no action.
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
    // Keeps the room of a practice bar without one, so the tile lines up with barred tiles.
    void setBarRoom(bool room);
    TileGeometry contentGeometry() const;

    HoverGrow *hoverGrow() const { return m_grow; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void changed();
    void paintActive(QPainter &painter);
    void paintInactive(QPainter &painter);
    void paintContent(QPainter &painter, const QColor &nameColour);

    QString m_picture;
    bool m_active = true;
    bool m_school = false;
    std::optional<double> m_minutes;
    bool m_barRoom = false;
    HoverGrow *m_grow;
};

} // namespace lumivo::ui
