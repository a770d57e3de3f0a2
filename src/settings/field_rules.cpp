#include "field_rules.h"

namespace lumivo::settings {

namespace {

// The decimal number at the start of a text of digits and full stops: "1.5.2" → 1.5.
double leadingNumber(const QString &text)
{
    qsizetype end = 0;
    bool point = false;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('.')) {
            if (point)
                break;
            point = true;
        } else if (!c.isDigit()) {
            break;
        }
        ++end;
    }
    return text.left(end).toDouble();
}

bool onlyDigitsAndStops(const QString &text)
{
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

std::optional<DecimalEdit> editDecimal(const QString &proposed)
{
    if (proposed.isEmpty())
        return DecimalEdit{QString(), 0.0};
    if (proposed.size() > kDecimalFieldLength || !onlyDigitsAndStops(proposed))
        return std::nullopt;
    if (proposed.endsWith(QLatin1Char('.')))
        return DecimalEdit{proposed, std::nullopt};
    return DecimalEdit{proposed, leadingNumber(proposed)};
}

std::optional<DecimalEdit> leaveDecimal(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("."))
        return DecimalEdit{QStringLiteral("0"), 0.0};
    if (text.endsWith(QLatin1Char('.'))) {
        const double value = leadingNumber(text);
        return DecimalEdit{decimalText(value), value};
    }
    return std::nullopt;
}

QString decimalText(double value)
{
    return QString::number(value, 'g', 10);
}

std::optional<int> editTypedCount(const QString &proposed)
{
    if (proposed.size() >= kTypedCountLength)
        return std::nullopt;
    qsizetype end = 0;
    while (end < proposed.size() && proposed.at(end) >= QLatin1Char('0')
           && proposed.at(end) <= QLatin1Char('9'))
        ++end;
    return end == 0 ? 0 : proposed.left(end).toInt();
}

} // namespace lumivo::settings
