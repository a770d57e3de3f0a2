#pragma once

#include "drill_rules.h"
#include "peg_tables.h"

#include "state/app_state.h"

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
    QList<int> columns; // entries per column, in order
    int columnWidth = 250;
};
// Nullopt for a key (or part) that has no table page.
std::optional<TableLayout>
tableLayout(const QString &exerciseKey, const QString &part, const PegViewer &viewer);
QString tableBackPath(const QString &exerciseKey, const QString &part);
// Entries per column: `first` in the first column, then `rest` in each.
QList<int> columnCuts(int entries, int first, int rest);

} // namespace lumivo::pegs
