#pragma once

#include "phase_view.h"

#include "run/rules/highlight.h"

namespace lumivo::run {

// Random numbers in a school run: the digits cut into groups of 2 or 4; the current group in
// very large digits in the middle, and on the right an overview of every group with the
// current one marked. Keys and arrows step one group at a time.
class SchoolGroupsView : public PhaseView
{
    Q_OBJECT
public:
    SchoolGroupsView(const QList<int> &digits,
                     rules::SchoolGroups groups,
                     QWidget *parent = nullptr);

    int group() const { return m_group; }
    QString groupText(int group) const;

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return true; }
    std::optional<rules::ArrowButtons> arrows() const override { return m_groups.arrows(m_group); }
    void arrowClicked(SchoolFrame::Arrow which) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void goTo(int group);
    QRect overviewCell(int group) const;

    QList<int> m_digits;
    rules::SchoolGroups m_groups;
    int m_group = 0;
};

} // namespace lumivo::run
