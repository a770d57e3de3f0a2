#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace lumivo::ui {
class Translator;
} // namespace lumivo::ui

namespace lumivo::run {

// The figures of a finished run, as its result board shows them.
struct BoardFigures
{
    qint64 memoUsedMs = 0, memoLimitMs = 0; // limits are 0 when not shown
    qint64 recallUsedMs = 0, recallLimitMs = 0;
    int correct = 0, answered = 0, total = 0;
    double point = 0;
};

// A text of a board in its colour.
struct BoardText
{
    QString text;
    QColor colour;
};

// The result board of the run frame: one white rounded row of four columns parted by dashed
// lines, each a heading over its values: memorisation time / limit, recall time / limit,
// correct (green) / answered (orange) / total, and, half as wide, the point (green). A used
// time beyond a non-zero limit shows as the limit; a limit of 0 shows "-".
class ResultBoard : public QWidget
{
    Q_OBJECT
public:
    explicit ResultBoard(const ui::Translator &translator, QWidget *parent = nullptr);

    void setFigures(const BoardFigures &figures);
    // The headings and the values shown, a text a column: {"01:30.500 / -", ...}.
    QStringList headings() const;
    QStringList columnTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Column
    {
        QString heading;
        QList<BoardText> values;
        int halves; // the width, in halves of a full column
    };
    int valuesWidth() const;
    qreal headingsHeight(qreal width) const;
    QList<QRectF> columnRects() const;

    QList<Column> m_columns;
};

// The school frame's one-line board: the memorisation time, the recall time and the point,
// each after its name and a colon.
class SchoolResultBoard : public QWidget
{
    Q_OBJECT
public:
    explicit SchoolResultBoard(const ui::Translator &translator, QWidget *parent = nullptr);

    void setFigures(const BoardFigures &figures);
    // The three parts, one space apart.
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_memoName;
    QString m_recallName;
    QString m_pointName;
    QList<BoardText> m_parts;
};

} // namespace lumivo::run
