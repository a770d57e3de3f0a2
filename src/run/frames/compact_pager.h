#pragma once

#include "run/rules/paging.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace lumivo::run {

// The school frame's pager: a button per page with seven pages or fewer, otherwise the first
// and last pages, the current one with its neighbours and "..." between; the current page is
// filled blue 200. Nothing shows for a single page.
class CompactPager : public QWidget
{
    Q_OBJECT
public:
    explicit CompactPager(QWidget *parent = nullptr);

    void setPages(int count, int current);
    const QList<rules::PagerSlot> &slots() const { return m_slots; }

Q_SIGNALS:
    void pageChosen(int page);

private:
    QHBoxLayout *m_row;
    QList<rules::PagerSlot> m_slots;
    int m_count = -1;
    int m_current = -1;
};

} // namespace lumivo::run
