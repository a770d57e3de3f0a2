#include "account_pages.h"

#include "pro/auth_landing_page.h"
#include "pro/forgot_pages.h"
#include "pro/help_contact_pages.h"
#include "pro/notifications_page.h"
#include "pro/register_confirm_page.h"
#include "pro/register_page.h"
#include "pro/sign_in_page.h"
#include "pro/teacher_login_page.h"
#include "students/add_student_page.h"
#include "students/profile_page.h"
#include "students/student_forgot_page.h"
#include "students/students_page.h"

namespace lumivo::accounts {

void registerPages(app::PageRegistry &pages)
{
    using namespace app::routes;
    pages.add<SignInPage>(proLogin);
    pages.add<RegisterPage>(proRegister);
    pages.add<RegisterConfirmPage>(proRegisterConfirm);
    pages.add<ForgotPage>(proForgot);
    pages.add<ForgotConfirmPage>(proForgotConfirm);
    pages.add<AuthLandingPage>(proAuth);
    pages.add<TeacherLoginPage>(teacherLogin);
    pages.add<NotificationsPage>(proNotifications);
    pages.add<HelpPage>(proHelp);
    pages.add<ContactPage>(contact);
    pages.add<StudentsPage>(students);
    pages.add<AddStudentPage>(addStudent);
    pages.add<StudentForgotPage>(studentForgot);
    pages.add<ProfilePage>(profile);
}

} // namespace lumivo::accounts
