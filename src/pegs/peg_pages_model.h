#pragma once

#include "drill_rules.h"
#include "peg_tables.h"

#include "state/app_state.h"

#include <QSize>

#include <functional>

namespace lumivo::pegs {

using Translate = std::function<QString(const QString &key)>;

// Who is looking at the peg section, read once from the store.
struct PegViewer
{
    QString language; // "mn-mn", "en-us" or "kk-mn"
    state::Mode mode = state::Mode::None;
    bool schoolStudent = false; // a school student: the school names, table and pictures
    QJsonObject student;        // the student's own record, with the progress
    QString userId;

    bool schoolInMongolian() const { return schoolStudent && language == QLatin1String("mn-mn"); }
    bool inEnglish() const { return language == QLatin1String("en-us"); }
};
PegViewer pegViewer(const state::AppState &state);

// A tile of the peg list, a group page or the parts page.
struct PegTile
{
    QString key; // entry, member or part id
    QString picture;
    QString name;
    QString path; // where a click leads
    bool active = true;
};

QString sectionTitle(const PegViewer &viewer, const Translate &translate);
// The name of a peg entry or exercise.
QString pegName(const QString &key, const PegViewer &viewer, const Translate &translate);
QList<PegTile> listTiles(const PegViewer &viewer, const Translate &translate);
// Empty for a key that is not a group.
QList<PegTile>
groupTiles(const QString &groupKey, const PegViewer &viewer, const Translate &translate);
QList<PegTile> partTiles(const PegViewer &viewer);

// The peg table page: its list, how it is cut into columns, and where back leads.
struct TableLayout
{
    DrillTable table;
    QList<int> columns;    // entries per column, in order
    int columnWidth = 250; // the least: the page widens it to fit the words (fittedColumnWidth)
};
// How an entry row of a table page is cut across its column, at scale 1: side padding, the
// picture, the word, the number label and the progress mark.
struct RowGeometry
{
    static constexpr int kPadSide = 20;
    static constexpr int kPadTopBottom = 8;
    static constexpr int kGap = 4;        // between picture, word and mark
    static constexpr int kNumberGap = 20; // before the number label
    static constexpr int kMark = 40;
    QSize picture; // empty: the table shows no pictures
    bool numbers = true;
};
// The peg pictures fit 40 x 40; playing cards are shown tall enough for rank and suit to read.
RowGeometry rowGeometry(const QString &tableKey);
// The room for the word in a column `columnWidth` wide, beside a number label `numberWidth`
// wide (0 in a table without labels).
qreal wordRoom(const RowGeometry &row, int columnWidth, qreal numberWidth);
// Width of a text in the word font.
using Measure = std::function<qreal(const QString &text)>;
// The narrowest column, never narrower than the layout's own, in which every word of every
// entry fits whole (a phrase may wrap between its words, never inside one).
int fittedColumnWidth(const TableLayout &layout, const Measure &measure);

// Nullopt for a key (or part) that has no table page.
std::optional<TableLayout>
tableLayout(const QString &exerciseKey, const QString &part, const PegViewer &viewer);
QString tableBackPath(const QString &exerciseKey, const QString &part);
// Entries per column: `first` in the first column, then `rest` in each.
QList<int> columnCuts(int entries, int first, int rest);

} // namespace lumivo::pegs
