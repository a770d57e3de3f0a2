#pragma once

#include "catalogue/competition_formats.h"
#include "print/exam_rules.h"

#include <QString>

namespace lumivo::worksheets {

// The worksheet of a competition format: its exercise, enough pages for its amount (spoken
// numbers: a form for the longest trial) and its name and times for every page's title line.
print::ExamChoice formatExamChoice(const catalogue::CompetitionFormat &format);

// "National: 5 min, recall 15 min"; spoken numbers "World: 200/300/547 digits, recall
// 10/15/25 min" (worksheet texts are English in every language).
QString formatTitleNote(const catalogue::CompetitionFormat &format);

} // namespace lumivo::worksheets
