#pragma once

#include "student_model.h"

#include "accounts/api_types.h"

#include "shell/app_context.h"

#include <QWidget>

namespace lumivo::ui {
class BigButton;
class PageFrame;
} // namespace lumivo::ui

namespace lumivo::accounts {

class AvatarChoice;
class CodeBoxes;

// /students/add: the avatar, the six-digit student code typed from anywhere in the window,
// and "Continue", which adds the student to the device (or, for the teacher entry code,
// opens the teacher sign-in).
class AddStudentPage : public QWidget
{
    Q_OBJECT
public:
    AddStudentPage(shell::AppContext &context, QWidget *parent = nullptr);

    const StudentCodeEntry &entry() const { return m_entry; }
    int chosenAvatar() const;
    bool isBusy() const { return m_busy; }
    void submit();

private:
    bool handleKey(QKeyEvent *event);
    void finish(const QString &code, const ApiResult &result);
    void setBusy(bool busy);
    void showMessage(const QString &type, const QString &desc, const QString &navigateTo = {});

    shell::AppContext &m_context;
    ui::PageFrame *m_frame;
    AvatarChoice *m_avatars;
    CodeBoxes *m_boxes;
    ui::BigButton *m_continue;
    StudentCodeEntry m_entry;
    QString m_teacherCode;
    bool m_busy = false;
};

} // namespace lumivo::accounts
