#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Which pages a worksheet has, in which order, and how each is numbered: the plan the page
// painters follow. Pure: counts in, pages out.
namespace lumivo::print {

enum class PageType { Memorization, Recall, Answer, Sample, Form };
enum class NameLanguage { Mongolian, EnglishAndCyrillic };

// The printed name of a page type ("Memorization", ...); empty for a form.
QString pageTypeName(PageType type);

struct PlannedPage
{
    PageType type = PageType::Memorization;
    int run = 0;    // names and faces: 0 the first run of its type, 1 the second (Cyrillic)
    int index = 0;  // the page's place in its section, from 0: which cut of the content it shows
    int number = 0; // "Page <number> of <of>"
    int of = 0;     // 0: the page shows no page line
    friend bool operator==(const PlannedPage &, const PlannedPage &) = default;
};

struct DocumentInput
{
    QString key;     // the discipline; an unknown one gets the random-cards sheet
    int entries = 0; // digits, words, dates or faces of the problem
    int rows = 0;    // picture rows (random and abstract images)
    NameLanguage names = NameLanguage::Mongolian;
};

QList<PlannedPage> planDocument(const DocumentInput &input);

// Per-page measures the plan and the painters share.
inline constexpr int kDigitsPerPage = 1000;
inline constexpr int kBitsPerPage = 750;
inline constexpr int kWordsPerPage = 100;
inline constexpr int kDatesPerPage = 40;
inline constexpr int kDatesPerAnswerPage = 160;
inline constexpr int kImageRowsPerPage = 10;
inline constexpr int kFacesPerPage = 15;
inline constexpr int kRecallPagesPerAbstractAnswer = 6;
inline constexpr int kSpokenDigitsPerRow = 30;
// The most rows one spoken-numbers form holds on A4: longer counts continue on further pages.
inline constexpr int kSpokenRowsPerPage = 32;
// Events the generator has distinct years for: dates print up to this many pages.
inline constexpr int kMaxDatePages = 27;

// Spoken numbers: the rows of answer boxes, and how many copies of the form share a page.
int spokenRows(int digits);
int spokenCopies(int rows);

// What the generator is asked for, from the exam page's counts.
int requestedAmount(const QString &key, int pages, int digits);

// The whole pages that `entries` received fill, for a discipline asked for by pages; nullopt
// for one that is not (spoken numbers, the card sheets).
std::optional<int> wholePages(const QString &key, int entries);

// The exam page's rule for a typed count: taken only when shorter than `maxLength` characters;
// then the whole number at its start, or 0 when there is none. A minus sign is not taken (a
// count is never negative): nullopt means the field keeps its value.
std::optional<int> typedCount(const QString &text, int maxLength);

// "<key>-YYYY-MM-DD.pdf"
QString documentFileName(const QString &key, const QDate &day);

} // namespace lumivo::print
