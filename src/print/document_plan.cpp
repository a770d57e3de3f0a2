#include "document_plan.h"

#include <algorithm>

namespace lumivo::print {

namespace {

int pagesOf(int items, int perPage)
{
    return items <= 0 ? 0 : (items + perPage - 1) / perPage;
}

// `count` pages of one type, numbered 1 to `of` (0: no page line).
void addSection(QList<PlannedPage> &pages, PageType type, int count, int of, int run = 0)
{
    for (int i = 0; i < count; ++i)
        pages.append({type, run, i, of > 0 ? i + 1 : 0, of});
}

void addNumbered(QList<PlannedPage> &pages, PageType type, int count, int run = 0)
{
    addSection(pages, type, count, count, run);
}

} // namespace

QString pageTypeName(PageType type)
{
    switch (type) {
    case PageType::Memorization:
        return QStringLiteral("Memorization");
    case PageType::Recall:
        return QStringLiteral("Recall");
    case PageType::Answer:
        return QStringLiteral("Answer");
    case PageType::Sample:
        return QStringLiteral("Sample");
    case PageType::Form:
        break;
    }
    return {};
}

QList<PlannedPage> planDocument(const DocumentInput &input)
{
    QList<PlannedPage> pages;
    const QString &key = input.key;
    if (key == QLatin1String("randomNumbers") || key == QLatin1String("binaryNumbers")) {
        const bool binary = key == QLatin1String("binaryNumbers");
        const int count = pagesOf(input.entries, binary ? kBitsPerPage : kDigitsPerPage);
        addNumbered(pages, PageType::Memorization, count);
        addNumbered(pages, PageType::Recall, count);
        // The binary sample counts out of the memorisation pages; the decimal one stands alone.
        pages.append({PageType::Sample, 0, 0, 1, binary ? std::max(count, 1) : 1});
    } else if (key == QLatin1String("randomWords")) {
        const int count = pagesOf(input.entries, kWordsPerPage);
        addNumbered(pages, PageType::Memorization, count);
        addNumbered(pages, PageType::Recall, count);
    } else if (key == QLatin1String("fictionalDates")) {
        const int count = pagesOf(input.entries, kDatesPerPage);
        addNumbered(pages, PageType::Memorization, count);
        addNumbered(pages, PageType::Recall, count);
        addNumbered(pages, PageType::Answer, pagesOf(input.entries, kDatesPerAnswerPage));
    } else if (key == QLatin1String("randomImages")) {
        const int count = pagesOf(input.rows, kImageRowsPerPage);
        addNumbered(pages, PageType::Memorization, count);
        addNumbered(pages, PageType::Recall, count);
        addNumbered(pages, PageType::Answer, count);
    } else if (key == QLatin1String("abstractImages")) {
        const int count = pagesOf(input.rows, kImageRowsPerPage);
        addNumbered(pages, PageType::Memorization, count);
        addNumbered(pages, PageType::Recall, count);
        addSection(pages, PageType::Answer, pagesOf(count, kRecallPagesPerAbstractAnswer), 0);
    } else if (key == QLatin1String("namesAndFaces")) {
        // Every run counts its pages out of the memorisation pages.
        const int count = pagesOf(input.entries, kFacesPerPage);
        const bool both = input.names == NameLanguage::EnglishAndCyrillic;
        addNumbered(pages, PageType::Memorization, count);
        if (both)
            addNumbered(pages, PageType::Memorization, count, 1);
        addNumbered(pages, PageType::Recall, count);
        addNumbered(pages, PageType::Answer, count);
        if (both)
            addNumbered(pages, PageType::Answer, count, 1);
    } else if (key == QLatin1String("spokenNumbers")) {
        addSection(pages,
                   PageType::Form,
                   std::max(1, pagesOf(spokenRows(input.entries), kSpokenRowsPerPage)),
                   0);
    } else if (key == QLatin1String("speedCards")) {
        pages.append({PageType::Form, 0, 0, 0, 0});
    } else {
        pages.append({PageType::Recall, 0, 0, 1, 1}); // the random-cards recall sheet
    }
    return pages;
}

int spokenRows(int digits)
{
    return pagesOf(digits, kSpokenDigitsPerRow);
}

int spokenCopies(int rows)
{
    // Forms of 1 cm margins, a 2 cm header, 1 cm gap and 0.75 cm rows, in 29.7 cm.
    return std::max(1, int(297 / (50 + 7.5 * std::min(rows, kSpokenRowsPerPage))));
}

int requestedAmount(const QString &key, int pages, int digits)
{
    if (key == QLatin1String("spokenNumbers"))
        return digits;
    if (key == QLatin1String("speedCards") || key == QLatin1String("randomCards"))
        return 1;
    static const QList<std::pair<QLatin1String, int>> perPage{
        {QLatin1String("randomWords"), kWordsPerPage},
        {QLatin1String("fictionalDates"), kDatesPerPage},
        {QLatin1String("binaryNumbers"), kBitsPerPage},
        {QLatin1String("randomNumbers"), kDigitsPerPage},
        {QLatin1String("randomImages"), 5 * kImageRowsPerPage},
        {QLatin1String("namesAndFaces"), kFacesPerPage},
        {QLatin1String("abstractImages"), 5 * kImageRowsPerPage},
    };
    for (const auto &[name, count] : perPage) {
        if (key == name)
            return pages * count;
    }
    return 0;
}

std::optional<int> wholePages(const QString &key, int entries)
{
    const int perPage = requestedAmount(key, 1, 0);
    if (key == QLatin1String("spokenNumbers") || perPage <= 1)
        return std::nullopt;
    return std::max(0, entries) / perPage;
}

std::optional<int> typedCount(const QString &text, int maxLength)
{
    if (text.size() >= maxLength || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString documentFileName(const QString &key, const QDate &day)
{
    return key + QLatin1Char('-') + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".pdf");
}

} // namespace lumivo::print
