#pragma once

#include "app/page.h"

#include <QJsonObject>

namespace lumivo::ui {
class ConfirmDialog;
class LazyFlowGrid;
} // namespace lumivo::ui

namespace lumivo::accounts {

// /students: the students of this device as cards, newest first, then "Add student".
// A card chooses its student; its delete icon asks first and then ends the student's
// sign-in on the server before the student leaves the device.
class StudentsPage : public app::Page
{
    Q_OBJECT
public:
    StudentsPage(app::AppContext &context, QWidget *parent = nullptr);

    // The student the open confirmation is about (empty when none is open).
    QJsonObject pendingRemoval() const { return m_pending; }
    ui::ConfirmDialog *confirmDialog() const { return m_confirm; }

    void choose(const QJsonObject &student);
    void askRemoval(const QJsonObject &student);
    void remove(const QJsonObject &student);

private:
    void rebuildCards();
    QWidget *makeCard(int index, QWidget *parent);

    ui::LazyFlowGrid *m_grid;
    ui::ConfirmDialog *m_confirm;
    QJsonObject m_pending;
    QList<QJsonObject> m_shown;
};

} // namespace lumivo::accounts
