#pragma once

#include <QJsonObject>
#include <QWidget>

namespace lumivo::ui {
class HoverGrow;
class RoundIconButton;
} // namespace lumivo::ui

namespace lumivo::accounts {

// Sizes shared by the cards of the students page.
namespace card {
inline constexpr int kWidth = 200;
inline constexpr int kAvatar = 50;
inline constexpr int kPanelHeight = 140;
inline constexpr int kHeight = kAvatar / 2 + kPanelHeight; // the avatar stands half outside
inline constexpr int kDeleteInset = 10;
inline constexpr int kDeleteSize = 24;
} // namespace card

// One student of the device: a raised panel in its avatar's colour with the avatar on its
// top edge, a delete icon at the top right, the names and a grey pill with the code. A click
// anywhere but the delete icon chooses the student.
class StudentCard : public QWidget
{
    Q_OBJECT
public:
    StudentCard(const QJsonObject &student, const QString &codeLabel, QWidget *parent = nullptr);

    const QJsonObject &student() const { return m_student; }
    ui::RoundIconButton *deleteButton() const { return m_delete; }
    ui::HoverGrow *hoverGrow() const { return m_grow; }
    QSize sizeHint() const override { return {card::kWidth, card::kHeight}; }

Q_SIGNALS:
    void chosen();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QJsonObject m_student;
    QString m_codeText;
    QColor m_colour;
    QString m_avatar;
    ui::RoundIconButton *m_delete;
    ui::HoverGrow *m_grow;
};

// The last card: a dashed outline with a plus and "Add student".
class AddStudentCard : public QWidget
{
    Q_OBJECT
public:
    explicit AddStudentCard(const QString &title, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {card::kWidth, card::kHeight}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    ui::HoverGrow *m_grow;
};

} // namespace lumivo::accounts
