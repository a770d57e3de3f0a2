#pragma once

#include "app/page.h"
#include "app/submission.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMarginsF>

class QStackedLayout;
class QVBoxLayout;

namespace lumivo::ui {
class AppDialog;
class ConfirmDialog;
class LoadingOverlay;
class StyledLabel;
} // namespace lumivo::ui

namespace lumivo::accounts {

// One notice of the list: a grey circle with a bell, the title with its date under it, and a
// delete icon at the right end; unread notices on a light grey ground.
class NoticeRow : public QWidget
{
    Q_OBJECT
public:
    explicit NoticeRow(const QJsonObject &notice, QWidget *parent = nullptr);

    const QJsonObject &notice() const { return m_notice; }
    QRect deleteRect() const;
    QSize sizeHint() const override;

    // The focus ring stands inside the row, clear of the rows beside it.
    static constexpr int kRingRadius = 8;
    static constexpr QMarginsF kRingInset{5, 5, 5, 5};

Q_SIGNALS:
    void opened();
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QJsonObject m_notice;
    QString m_date;
};

// /graduated/notifications: the notices of the signed-in "pro" account.
class NotificationsPage : public app::Page
{
    Q_OBJECT
public:
    NotificationsPage(app::AppContext &context, QWidget *parent);

    QList<NoticeRow *> rows() const { return m_rows; }
    ui::AppDialog *noticeDialog() const { return m_noticeDialog; }
    ui::ConfirmDialog *confirmDialog() const { return m_confirm; }
    bool isLoading() const;

    void pageShown() override;
    void openNotice(const QJsonObject &notice);
    void askToDelete(const QJsonObject &notice);

private:
    void fetch(bool fromServer);
    void showList(const QJsonArray &notices);
    void deleteChosen();

    QStackedLayout *m_stack;
    QWidget *m_emptyState;
    QWidget *m_listPanel;
    QVBoxLayout *m_listColumn;
    QList<NoticeRow *> m_rows;
    ui::LoadingOverlay *m_overlay;
    ui::AppDialog *m_noticeDialog;
    ui::StyledLabel *m_dialogTitle;
    ui::StyledLabel *m_dialogDate;
    ui::StyledLabel *m_dialogBody;
    ui::ConfirmDialog *m_confirm;
    app::Submission *m_deleting;
    QJsonValue m_chosenId;
};

} // namespace lumivo::accounts
