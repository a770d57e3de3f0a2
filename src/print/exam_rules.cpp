#include "exam_rules.h"

namespace lumivo::print {

namespace {

bool asksDigits(const QString &key)
{
    return key == QLatin1String("spokenNumbers");
}

bool asksPages(const QString &key)
{
    return key != QLatin1String("spokenNumbers") && key != QLatin1String("speedCards");
}

} // namespace

QList<ExamRow> examRows(const QString &key)
{
    if (asksDigits(key))
        return {ExamRow::DigitCount};
    if (key == QLatin1String("namesAndFaces"))
        return {ExamRow::NameLanguage, ExamRow::PageCount};
    if (asksPages(key))
        return {ExamRow::PageCount};
    return {};
}

std::optional<QString> examRefusal(const ExamChoice &choice)
{
    if (asksDigits(choice.key) && choice.digits <= 0)
        return QStringLiteral("print.errorEmptyDigit");
    if (asksPages(choice.key) && choice.pages <= 0)
        return QStringLiteral("print.errorEmptyPage");
    // The generator has distinct years for this many pages of events, no more.
    if (choice.key == QLatin1String("fictionalDates") && choice.pages > kMaxDatePages)
        return QStringLiteral("print.errorDatePages");
    return std::nullopt;
}

QString nameLanguageValue(NameLanguage names)
{
    return names == NameLanguage::Mongolian ? QStringLiteral("mn")
                                            : QStringLiteral("enAndCyrillic");
}

std::optional<NameLanguage> nameLanguageFromValue(const QString &value)
{
    if (value == QLatin1String("mn"))
        return NameLanguage::Mongolian;
    if (value == QLatin1String("enAndCyrillic"))
        return NameLanguage::EnglishAndCyrillic;
    return std::nullopt;
}

} // namespace lumivo::print
