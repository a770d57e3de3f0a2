#include "student_pages.h"

#include "add_student_page.h"
#include "profile_page.h"
#include "student_forgot_page.h"
#include "students_page.h"

namespace lumivo::accounts {

void registerStudentPages(shell::PageRegistry &pages)
{
    pages.add(QStringLiteral("/students"),
              [](const shell::PageRequest &request, QWidget *parent) -> QWidget * {
                  return new StudentsPage(request.context, parent);
              });
    pages.add(QStringLiteral("/students/add"),
              [](const shell::PageRequest &request, QWidget *parent) -> QWidget * {
                  return new AddStudentPage(request.context, parent);
              });
    pages.add(QStringLiteral("/students/forgot"),
              [](const shell::PageRequest &request, QWidget *parent) -> QWidget * {
                  return new StudentForgotPage(request.context, parent);
              });
    pages.add(QStringLiteral("/profile"),
              [](const shell::PageRequest &request, QWidget *parent) -> QWidget * {
                  return new ProfilePage(request.context, parent);
              });
}

} // namespace lumivo::accounts
