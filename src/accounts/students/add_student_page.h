#pragma once

#include "student_model.h"

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::accounts {

class AvatarChoice;
class CodeBoxes;

// /students/add: the avatar, the six-digit student code typed from anywhere in the window,
// and "Continue", which adds the student to the device (or, for the teacher entry code,
// opens the teacher sign-in).
class AddStudentPage : public app::Page
{
    Q_OBJECT
public:
    AddStudentPage(app::AppContext &context, QWidget *parent = nullptr);

    const StudentCodeEntry &entry() const { return m_entry; }
    int chosenAvatar() const;
    bool isBusy() const { return m_submission->isBusy(); }
    void submit();

private:
    bool handleKey(QKeyEvent *event);
    void finish(const QString &code, const QJsonObject &data);

    app::Submission *m_submission;
    AvatarChoice *m_avatars;
    CodeBoxes *m_boxes;
    StudentCodeEntry m_entry;
    QString m_teacherCode;
};

} // namespace lumivo::accounts
