#pragma once

// Signs a student of the local service in on this device, as a user would: the add-student
// page, the code typed, "Continue", the success message closed, the student chosen.

#include "test_app.h"

#include "accounts/students/students_page.h"
#include "ui/big_button.h"

#include <QTest>

// False (with the reason in `why`) when a step did not happen.
inline bool signInStudent(TestApp &app, const QString &code, QString *why = nullptr)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    app.open("/students/add");
    for (QChar digit : code)
        QTest::keyClick(&app.window(), digit.toLatin1());
    QTest::mouseClick(app.child<lumivo::ui::BigButton>("continueButton"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return app.messageOpen(); }, 20000))
        return fail("no answer to the sign-in");
    if (app.messageType() != "success")
        return fail(app.messageText());
    QTest::keyClick(&app.window(), Qt::Key_Return);
    auto *students = app.pageAs<lumivo::accounts::StudentsPage>();
    if (!students)
        return fail("not on the students page");
    students->choose(lumivo::state::studentList(app.store().state()).first());
    return true;
}
