#include "peg_pages_model.h"

#include "peg_progress.h"

#include "catalogue/exercise_catalog.h"
#include "state/views.h"

#include <QtMath>

#include <algorithm>

namespace lumivo::pegs {

namespace {

using catalogue::PegEntry;
namespace catalog = catalogue::ExerciseCatalog;

const QString kSection = QStringLiteral("/exercises/nail");
const QString kSchoolNumbersName = QStringLiteral("Адилтгах 100");
const QString kSchoolSectionTitle = QStringLiteral("Адилтгах үг");
const QString kSchoolNumbersPicture
    = QStringLiteral("/images/general/exercises/schoolRandomNumbers.png");

QString entryPicture(const PegEntry &entry, const PegViewer &viewer)
{
    return entry.key == kNailNumbers && viewer.schoolInMongolian() ? kSchoolNumbersPicture
                                                                   : entry.picture;
}

const PegEntry *groupOf(const QString &memberKey)
{
    for (const PegEntry &entry : catalog::pegEntries()) {
        if (entry.members.contains(memberKey))
            return &entry;
    }
    return nullptr;
}

bool isPegExercise(const QString &key)
{
    for (const PegEntry &entry : catalog::pegEntries()) {
        if (entry.members.isEmpty() ? entry.key == key : entry.members.contains(key))
            return true;
    }
    return false;
}

} // namespace

PegViewer pegViewer(const state::AppState &state)
{
    const state::GeneralView general(state);
    const state::UserView user(state);
    PegViewer viewer;
    viewer.language = general.language();
    viewer.mode = general.mode();
    viewer.schoolStudent = viewer.mode == state::Mode::Student && user.isSchool();
    viewer.userId = user.id();
    // The progress is kept in the student list; the list's record is the newest.
    viewer.student = state::listedStudent(state, viewer.userId).value_or(user.record());
    return viewer;
}

QString sectionTitle(const PegViewer &viewer, const Translate &translate)
{
    return viewer.schoolInMongolian() ? kSchoolSectionTitle
                                      : translate(QStringLiteral("exercise.nailWords"));
}

QString pegName(const QString &key, const PegViewer &viewer, const Translate &translate)
{
    if (key == kNailNumbers && viewer.schoolInMongolian())
        return kSchoolNumbersName;
    return translate(QStringLiteral("pegSystem.") + key);
}

QList<PegTile> listTiles(const PegViewer &viewer, const Translate &translate)
{
    QList<PegTile> tiles;
    for (const PegEntry &entry : catalog::pegEntries()) {
        if (viewer.inEnglish() && !entry.isShowingEng)
            continue;
        PegTile tile{
            entry.key, entryPicture(entry, viewer), pegName(entry.key, viewer, translate), {}};
        if (viewer.inEnglish() && entry.key == kNailNumbers)
            tile.path = kSection + QStringLiteral("/nailNumbers/parts");
        else if (!entry.members.isEmpty())
            tile.path = kSection + QStringLiteral("/detail/") + entry.key;
        else
            tile.path = kSection + QLatin1Char('/') + entry.key;
        tiles.append(tile);
    }
    return tiles;
}

QList<PegTile>
groupTiles(const QString &groupKey, const PegViewer &viewer, const Translate &translate)
{
    const PegEntry *group = catalog::pegEntry(groupKey);
    if (!group)
        return {};
    QList<PegTile> tiles;
    for (const QString &member : group->members) {
        tiles.append({member,
                      entryPicture(*group, viewer), // members carry their group's picture
                      pegName(member, viewer, translate),
                      kSection + QLatin1Char('/') + member});
    }
    return tiles;
}

QList<PegTile> partTiles(const PegViewer &viewer)
{
    const PegEntry *numbers = catalog::pegEntry(kNailNumbers);
    if (!numbers)
        return {};
    // Open up to the first English peg not yet mastered, its map read in the order of its ids.
    std::optional<int> firstOpen;
    if (viewer.mode == state::Mode::Student) {
        const QJsonObject counts = viewer.student.value(QStringLiteral("nailExerciseProgress"))
                                       .toObject()
                                       .value(kNailNumbers)
                                       .toObject();
        QList<std::pair<int, int>> entries; // id, count
        for (auto it = counts.begin(); it != counts.end(); ++it)
            entries.append({it.key().toInt(), it.value().toInt()});
        std::sort(entries.begin(), entries.end());
        firstOpen = 0;
        const auto below = std::find_if(entries.cbegin(), entries.cend(), [](const auto &entry) {
            return !isMastered(entry.second);
        });
        if (below != entries.cend())
            firstOpen = int(below - entries.cbegin());
        else if (!entries.isEmpty())
            firstOpen.reset(); // everything mastered: every part is open
    }
    QList<PegTile> tiles;
    for (const catalogue::PegPart &part : numbers->parts) {
        tiles.append({part.id,
                      numbers->picture,
                      part.title,
                      kSection + QStringLiteral("/nailNumbers/parts/") + part.id,
                      !firstOpen || part.startIndex <= *firstOpen});
    }
    return tiles;
}

QList<int> columnCuts(int entries, int first, int rest)
{
    QList<int> columns;
    if (entries <= 0 || first <= 0 || rest <= 0)
        return columns;
    columns.append(std::min(entries, first));
    for (int left = entries - columns.first(); left > 0; left -= rest)
        columns.append(std::min(left, rest));
    return columns;
}

std::optional<TableLayout>
tableLayout(const QString &exerciseKey, const QString &part, const PegViewer &viewer)
{
    if (!isPegExercise(exerciseKey))
        return std::nullopt;
    if (!part.isEmpty()) {
        const PegEntry *numbers = catalog::pegEntry(kNailNumbers);
        const bool known = exerciseKey == kNailNumbers && numbers
                           && std::any_of(numbers->parts.cbegin(),
                                          numbers->parts.cend(),
                                          [&](const auto &p) { return p.id == part; });
        if (!known)
            return std::nullopt;
    }
    TableLayout layout;
    int first = 25;
    int rest = 25;
    if (exerciseKey == kNailNumbers) {
        if (viewer.schoolInMongolian()) {
            layout.table = {kNailNumbersSchool, pegTable(kNailNumbersSchool)};
            first = 26;
        } else if (!part.isEmpty() && viewer.inEnglish()) {
            layout.table = drillTable(exerciseKey, part, false, viewer.language);
            first = rest = part == QLatin1String("5") ? 26 : 7;
        } else {
            layout.table = {kNailNumbers, pegTable(kNailNumbers)};
        }
    } else {
        layout.table = {exerciseKey, pegTable(exerciseKey)};
        if (exerciseKey == kNailNumbersName) {
            layout.columnWidth = 230;
        } else if (exerciseKey == kNailNumbersVerb) {
            layout.columnWidth = 240;
        } else if (exerciseKey == kNailAbstractImages) {
            first = rest = 45;
        } else if (exerciseKey == kNailCards) {
            first = rest = 13;
            layout.columnWidth = 150;
        } else {
            first = rest = 16; // the binary tables
        }
    }
    layout.columns = columnCuts(int(layout.table.words.size()), first, rest);
    return layout;
}

RowGeometry rowGeometry(const QString &tableKey)
{
    RowGeometry row;
    if (tableKey == kNailCards)
        row.picture = QSize(48, 72); // a 209 x 320 card: its pips and faces read at this height
    else if (tableKey != kNailBinaryNumbersName && tableKey != kNailBinaryNumbersVerb)
        row.picture = QSize(40, 40);
    row.numbers = tableKey != kNailAbstractImages && tableKey != kNailCards;
    return row;
}

qreal wordRoom(const RowGeometry &row, int columnWidth, qreal numberWidth)
{
    const int picture = row.picture.isEmpty() ? 0 : row.picture.width() + RowGeometry::kGap;
    const qreal number = row.numbers ? numberWidth + RowGeometry::kNumberGap : 0;
    return columnWidth - 2 * RowGeometry::kPadSide - picture - RowGeometry::kGap
           - RowGeometry::kMark - number;
}

int fittedColumnWidth(const TableLayout &layout, const Measure &measure)
{
    const RowGeometry row = rowGeometry(layout.table.tableKey);
    int width = layout.columnWidth;
    for (const NailWord &word : layout.table.words) {
        qreal longest = 0;
        for (const QString &part : word.word.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, measure(part));
        const qreal number = row.numbers ? measure(word.number) : 0;
        // Whole pixels, with one to spare against rounding in the text layout.
        const qreal missing = longest - wordRoom(row, width, number);
        if (missing > 0)
            width += qCeil(missing) + 1;
    }
    return width;
}

QString tableBackPath(const QString &exerciseKey, const QString &part)
{
    if (!part.isEmpty())
        return kSection + QLatin1Char('/') + exerciseKey + QStringLiteral("/parts");
    if (const PegEntry *group = groupOf(exerciseKey))
        return kSection + QStringLiteral("/detail/") + group->key;
    return kSection;
}

} // namespace lumivo::pegs
