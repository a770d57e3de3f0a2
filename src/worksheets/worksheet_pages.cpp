#include "worksheet_pages.h"

#include "exam_page.h"

namespace lumivo::worksheets {

void registerPages(app::PageRegistry &pages)
{
    pages.add<ExamPage>(app::routes::exercisesExam);
    pages.add<ExamPage>(app::routes::teacherExam);
}

} // namespace lumivo::worksheets
