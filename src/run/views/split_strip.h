#pragma once

#include "run/rules/split_times.h"

#include <QWidget>

namespace lumivo::ui {
class Translator;
}

namespace lumivo::run {

// The split times of a memorisation as a strip of bars, one a group in item order, scaled to
// the slowest, which is marked; the median time a group is written under it. A figure, not a
// control: its accessible name says the median and the slowest group.
class SplitStrip : public QWidget
{
    Q_OBJECT
public:
    SplitStrip(const ui::Translator &translator, QList<int> splitMs, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    const rules::SplitSummary &summary() const { return m_summary; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_splitMs;
    rules::SplitSummary m_summary;
    QString m_caption;
};

} // namespace lumivo::run
