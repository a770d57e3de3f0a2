#pragma once

#include <QJsonValue>
#include <QString>

#include <array>
#include <memory>

namespace lumivo::state {

// A slice is an immutable JSON value behind a shared pointer: a reducer that
// changes nothing hands back the same pointer, so "changed" is a pointer test.
using Slice = std::shared_ptr<const QJsonValue>;
Slice makeSlice(QJsonValue value);

enum class SliceId : int {
    Students,
    User,
    Msg,
    General,
    MainExercise,
    TodaySpentTime,
    TotalSpentTime,
    StudentsPassedLevel,
};
inline constexpr int kSliceCount = 8;

// Slice names in tree order, which is also the order of the stored record.
QString sliceName(SliceId id);
std::optional<SliceId> sliceByName(const QString &name);

struct AppState
{
    std::array<Slice, kSliceCount> slices;

    const Slice &slice(SliceId id) const { return slices[static_cast<int>(id)]; }
    Slice &slice(SliceId id) { return slices[static_cast<int>(id)]; }
    const QJsonValue &value(SliceId id) const { return *slice(id); }

    // "general.mode", "mainExercise.randomWordsSettings.amount": undefined when absent.
    QJsonValue read(const QString &path) const;
};

AppState initialState();

// Initial values of single slices (also used by views as defaults).
QJsonValue initialUser();
QJsonValue initialMsg();
QJsonValue initialGeneral();
QJsonValue initialMainExercise();

} // namespace lumivo::state
