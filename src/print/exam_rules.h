#pragma once

#include "document_plan.h"

#include <QList>
#include <QString>

#include <optional>

// What the exam page asks for each discipline, and when its counts are enough to print.
namespace lumivo::print {

struct ExamChoice
{
    QString key;    // the discipline
    int pages = 0;  // the page count
    int digits = 0; // spoken numbers: the digit count
    NameLanguage names = NameLanguage::Mongolian;
    // A competition format's name and times for the title line; empty for a plain worksheet.
    QString titleNote;
};

enum class ExamRow { DigitCount, NameLanguage, PageCount };

// The rows under "Exercise type" for a discipline, top to bottom.
QList<ExamRow> examRows(const QString &key);

// The longest text each count field takes, and so the largest count it holds.
inline constexpr int kPageFieldLength = 3;
inline constexpr int kDigitFieldLength = 4;
inline constexpr int kMaxPages = 99;
inline constexpr int kMaxDigits = 999;

// The text key of the message that stops a download, or nullopt when the choice can print.
std::optional<QString> examRefusal(const ExamChoice &choice);

// "mn" and "enAndCyrillic", as the language menu and the command line name them.
QString nameLanguageValue(NameLanguage names);
std::optional<NameLanguage> nameLanguageFromValue(const QString &value);

} // namespace lumivo::print
