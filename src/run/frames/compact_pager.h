#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace lumivo::run {

// The school frame's pager: a row of page buttons with "..." gaps, as the entries say (a
// page number from 0, or -1 for a gap); the current page is filled blue 200.
class CompactPager : public QWidget
{
    Q_OBJECT
public:
    // The entries for a page count and the current page.
    using Entries = std::function<QList<int>(int count, int current)>;

    explicit CompactPager(Entries entries, QWidget *parent = nullptr);

    void setPages(int count, int current);
    QList<int> entries() const { return m_entries; }

Q_SIGNALS:
    void pageChosen(int page);

private:
    Entries m_rule;
    QHBoxLayout *m_row;
    QList<int> m_entries;
};

} // namespace lumivo::run
