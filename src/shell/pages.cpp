#include "pages.h"

#include "home_page.h"

#include "accounts/pro/pro_pages.h"
#include "accounts/students/student_pages.h"
#include "catalogue/exercises_page.h"

namespace lumivo::shell {

void registerPages(PageRegistry &pages)
{
    pages.add(QStringLiteral("/"), [](const PageRequest &request, QWidget *parent) -> QWidget * {
        return new HomePage(request.context, parent);
    });
    pages.add(QStringLiteral("/exercises"), [](const PageRequest &request, QWidget *parent) -> QWidget * {
        return new catalogue::ExercisesPage(request.context, parent);
    });
    accounts::registerProPages(pages);
    accounts::registerStudentPages(pages);
}

} // namespace lumivo::shell
