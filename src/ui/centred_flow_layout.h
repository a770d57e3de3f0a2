#pragma once

#include <QLayout>
#include <QList>

namespace lumivo::ui {

// Lays items out in rows that wrap at the available width, each row centred.
class CentredFlowLayout : public QLayout
{
public:
    explicit CentredFlowLayout(QWidget *parent = nullptr, int hSpacing = 24, int vSpacing = 24);
    ~CentredFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &rect) override;

private:
    int doLayout(const QRect &rect, bool measureOnly) const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
};

} // namespace lumivo::ui
