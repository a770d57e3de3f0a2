#include "reducers.h"

#include "actions.h"
#include "views.h"

#include <QJsonArray>

namespace lumivo::state {

using namespace action_names;

namespace {

const QString kId = QStringLiteral("id");
const QString kNailProgress = QStringLiteral("nailExerciseProgress");
const QString kCharacter = QStringLiteral("character");

bool hasValue(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return !value.isUndefined() && !value.isNull();
}

const QString kKeptNailProgress = QStringLiteral("keptNailProgress");

// Fresh counts with every count of `kept` that names a known peg of a known table.
QJsonObject restoredNailProgress(const QJsonObject &kept)
{
    QJsonObject all = freshNailProgress();
    for (auto table = all.begin(); table != all.end(); ++table) {
        const QJsonObject counts = kept.value(table.key()).toObject();
        QJsonObject merged = table.value().toObject();
        for (auto peg = merged.begin(); peg != merged.end(); ++peg) {
            const QJsonValue count = counts.value(peg.key());
            if (count.isDouble() && count.toDouble() >= 0)
                peg.value() = qMin(count.toInt(), kNailMasteryCount);
        }
        table.value() = merged;
    }
    return all;
}

QString studentKey(const QJsonValue &id)
{
    return UserView(QJsonObject{{kId, id}}).id();
}

} // namespace

QJsonObject freshNailProgress()
{
    static const QJsonObject progress = [] {
        const std::pair<const char *, int> tables[] = {
            {"nailAbstractImages", 133},
            {"nailBinaryNumbersName", 64},
            {"nailBinaryNumbersNoun", 64},
            {"nailBinaryNumbersVerb", 64},
            {"nailCards", 52},
            {"nailNumbers", 100},
            {"nailNumbersName", 100},
            {"nailNumbersVerb", 100},
        };
        QJsonObject all;
        for (const auto &[key, rows] : tables) {
            QJsonObject counts;
            for (int id = 1; id <= rows; ++id)
                counts.insert(QString::number(id), 0);
            all.insert(QLatin1String(key), counts);
        }
        return all;
    }();
    return progress;
}

Slice reduceStudents(const Slice &students, const Action &action)
{
    const QJsonArray list = students->toArray(); // a damaged slice reads as empty
    if (action.type == kAddStudent) {
        QJsonObject record = action.payload.toObject();
        record.insert(kNailProgress, restoredNailProgress(record.value(kNailProgress).toObject()));
        QJsonArray next{record};
        for (const QJsonValue &entry : list) {
            if (entry.toObject().value(kId) != record.value(kId))
                next.append(entry);
        }
        return makeSlice(next);
    }
    if (action.type == kUpdateStudents) {
        QJsonArray next = list;
        for (const QJsonValue &incoming : action.payload.toArray()) {
            QJsonObject record = incoming.toObject();
            qsizetype found = -1;
            for (qsizetype i = 0; i < next.size(); ++i) {
                if (next.at(i).toObject().value(kId) == record.value(kId)) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                next.append(record);
                continue;
            }
            const QJsonObject existing = next.at(found).toObject();
            for (const QString &kept : {kCharacter, kNailProgress}) {
                if (hasValue(existing, kept))
                    record.insert(kept, existing.value(kept));
            }
            next.replace(found, record);
        }
        return makeSlice(next);
    }
    if (action.type == kRemoveStudent) {
        QJsonArray next;
        for (const QJsonValue &entry : list) {
            if (entry.toObject().value(kId) != action.payload)
                next.append(entry);
        }
        return next.size() == list.size() && students->isArray() ? students : makeSlice(next);
    }
    if (action.type == kNailChangeProgress) {
        const QJsonObject payload = action.payload.toObject();
        const QJsonValue userId = payload.value(QStringLiteral("userId"));
        const QString tableKey = payload.value(QStringLiteral("nailExerciseKey")).toString();
        const QString pegId = payload.value(QStringLiteral("nailWordId")).toString();
        qsizetype found = -1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).toObject().value(kId) == userId) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return students;
        QJsonObject record = list.at(found).toObject();
        QJsonObject progress = record.value(kNailProgress).toObject();
        QJsonObject counts = progress.value(tableKey).toObject();
        const int count = counts.value(pegId).toInt(0);
        const bool raise = count < kNailMasteryCount;
        if (!raise && found == list.size() - 1)
            return students;
        if (raise) {
            counts.insert(pegId, count + 1);
            progress.insert(tableKey, counts);
            record.insert(kNailProgress, progress);
        }
        QJsonArray next = list;
        next.removeAt(found);
        next.append(record);
        return makeSlice(next);
    }
    return students;
}

Slice reduceUser(const Slice &user, const Action &action)
{
    if (action.type == kChangeUser) {
        QJsonObject record = action.payload.toObject();
        record.insert(QStringLiteral("loggedIn"), true);
        return makeSlice(record);
    }
    if (action.type == kLogout)
        return makeSlice(initialUser());
    return user;
}

Slice reduceMsg(const Slice &msg, const Action &action)
{
    if (action.type == kShowMessage) {
        QJsonObject record = action.payload.toObject();
        const QString desc = record.value(QStringLiteral("desc")).toString();
        if (desc.size() > kMessageMaxChars)
            record.insert(QStringLiteral("desc"), clippedText(desc));
        record.insert(QStringLiteral("open"), true);
        return makeSlice(record);
    }
    if (action.type == kHideMessage) {
        QJsonObject record = msg->toObject();
        if (record.value(QStringLiteral("open")) == QJsonValue(false))
            return msg;
        record.insert(QStringLiteral("open"), false);
        return makeSlice(record);
    }
    return msg;
}

Slice reduceGeneral(const Slice &general, const Action &action)
{
    if (action.type == kKeepNailProgress || action.type == kAddStudent) {
        // Peg counts of students whose sign-in ended, until they are added again.
        const QJsonObject payload = action.payload.toObject();
        const QString key = studentKey(payload.value(kId));
        QJsonObject record = general->toObject();
        QJsonObject kept = record.value(kKeptNailProgress).toObject();
        if (key.isEmpty() || (action.type == kAddStudent && !kept.contains(key)))
            return general;
        if (action.type == kAddStudent)
            kept.remove(key);
        else
            kept.insert(key, payload.value(kNailProgress).toObject());
        record.insert(kKeptNailProgress, kept);
        return makeSlice(record);
    }
    QString field;
    if (action.type == kChangeLanguage)
        field = QStringLiteral("language");
    else if (action.type == kChangeMode)
        field = QStringLiteral("mode");
    else if (action.type == kChangeDeviceId)
        field = QStringLiteral("id");
    else
        return general;

    QJsonObject record = general->toObject();
    if (field == kId) {
        const QJsonValue current = record.value(kId);
        const bool assigned = current.isString() && !current.toString().isEmpty();
        if (assigned)
            return general; // the device id is permanent once set
    }
    if (record.value(field) == action.payload && general->isObject())
        return general;
    record.insert(field, action.payload);
    return makeSlice(record);
}

const QHash<QString, SettingsActionTarget> &settingsActions()
{
    static const QHash<QString, SettingsActionTarget> table = [] {
        QHash<QString, SettingsActionTarget> t;
        auto add = [&t](const char *record, std::initializer_list<std::pair<const char *, const char *>> rows) {
            for (const auto &[action, field] : rows)
                t.insert(QLatin1String(action), {QLatin1String(record), QLatin1String(field)});
        };
        add("spokenNumbersSettings",
            {{"change/spoken numbers timer", "timer"},
             {"change/spoken numbers voice", "voice"},
             {"change/spoken numbers speed", "speed"},
             {"change/spoken numbers amount", "amount"}});
        add("randomWordsSettings",
            {{"change/random words highlightCount", "highlightCount"},
             {"change/random words timer", "timer"},
             {"change/random words time", "memoGivenTime"},
             {"change/random words amount", "amount"},
             {"change/random words metronome", "metronome"}});
        add("fictionalDatesSettings",
            {{"change/fictional dates highlightCount", "highlightCount"},
             {"change/fictional dates timer", "timer"},
             {"change/fictional dates amount", "amount"},
             {"change/fictional dates metronome", "metronome"}});
        add("binaryNumbersSettings",
            {{"change/binary numbers line", "line"},
             {"change/binary numbers highlightCount", "highlightCount"},
             {"change/binary numbers timer", "timer"},
             {"change/binary numbers time", "memoGivenTime"},
             {"change/binary numbers amount", "amount"},
             {"change/binary numbers metronome", "metronome"}});
        add("randomNumbersSettings",
            {{"change/random numbers line", "line"},
             {"change/random numbers highlightCount", "highlightCount"},
             {"change/random numbers timer", "timer"},
             {"change/random numbers time", "memoGivenTime"},
             {"change/random numbers amount", "amount"},
             {"change/random metronome", "metronome"}});
        add("randomImagesSettings",
            {{"change/random images timer", "timer"},
             {"change/random images time", "memoGivenTime"},
             {"change/random images amount", "amount"},
             {"change/random images row length amount", "rowLength"},
             {"change/random images highlight count amount", "highlightCount"}});
        add("namesAndFacesSettings",
            {{"change/names and faces timer", "timer"},
             {"change/names and faces time", "memoGivenTime"},
             {"change/names and faces amount", "amount"},
             {"change/names and faces language", "language"}});
        add("speedCardsSettings",
            {{"change/speed cards highlightCount", "highlightCount"},
             {"change/speed cards direction", "direction"},
             {"change/speed cards answerDirection", "answerDirection"},
             {"change/speed cards timer", "timer"},
             {"change/speed cards metronome", "metronome"}});
        add("randomCardsSettings",
            {{"change/random cards highlightCount", "highlightCount"},
             {"change/random cards direction", "direction"},
             {"change/random cards answerDirection", "answerDirection"},
             {"change/random cards timer", "timer"},
             {"change/random cards time", "memoGivenTime"},
             {"change/random cards amount", "amount"},
             {"change/random cards metronome", "metronome"}});
        add("abstractImagesSettings",
            {{"change/abstract images timer", "timer"},
             {"change/Abstract images time", "memoGivenTime"},
             {"change/abstract images amount", "amount"}});
        return t;
    }();
    return table;
}

Slice reduceMainExercise(const Slice &mainExercise, const Action &action)
{
    const auto &table = settingsActions();
    const auto target = table.constFind(action.type);
    if (target == table.constEnd())
        return mainExercise;
    QJsonObject all = mainExercise->toObject();
    QJsonObject record = all.value(target->record).toObject();
    if (record.value(target->field) == action.payload && all.contains(target->record))
        return mainExercise;
    record.insert(target->field, action.payload);
    all.insert(target->record, record);
    return makeSlice(all);
}

Slice reduceTodaySpentTime(const Slice &today, const Action &action)
{
    if (action.type != kSaveTodayTime)
        return today;
    const QJsonObject payload = action.payload.toObject();
    const QString userId = payload.value(QStringLiteral("userId")).toVariant().toString();
    const QString date = payload.value(QStringLiteral("date")).toString();
    const QString key = payload.value(QStringLiteral("mainExerciseKey")).toString();
    const double value = payload.value(QStringLiteral("value")).toDouble();

    QJsonObject all = today->toObject();
    // Only one date is kept per user: another date's entries are dropped.
    QJsonObject sameDay = all.value(userId).toObject().value(date).toObject();
    const QJsonValue old = sameDay.value(key);
    sameDay.insert(key, old.isDouble() ? old.toDouble() + value : value);
    all.insert(userId, QJsonObject{{date, sameDay}});
    return makeSlice(all);
}

Slice reduceStudentsPassedLevel(const Slice &passed, const Action &action)
{
    if (action.type != kChangePassedLevel)
        return passed;
    const QJsonObject payload = action.payload.toObject();
    const QString userId = payload.value(QStringLiteral("userId")).toVariant().toString();
    const QString key = payload.value(QStringLiteral("mainExerciseKey")).toString();
    const int levelIndex = payload.value(QStringLiteral("levelIndex")).toInt();

    QJsonObject all = passed->toObject();
    QJsonObject levels = all.value(userId).toObject();
    const QJsonValue current = levels.value(key);
    if (current.isDouble() && current.toInt() >= levelIndex)
        return passed; // a level is never taken back
    levels.insert(key, levelIndex);
    all.insert(userId, levels);
    return makeSlice(all);
}

AppState reduce(const AppState &state, const Action &action)
{
    AppState next = state;
    next.slice(SliceId::Students) = reduceStudents(state.slice(SliceId::Students), action);
    next.slice(SliceId::User) = reduceUser(state.slice(SliceId::User), action);
    next.slice(SliceId::Msg) = reduceMsg(state.slice(SliceId::Msg), action);
    next.slice(SliceId::General) = reduceGeneral(state.slice(SliceId::General), action);
    next.slice(SliceId::MainExercise) = reduceMainExercise(state.slice(SliceId::MainExercise), action);
    next.slice(SliceId::TodaySpentTime) = reduceTodaySpentTime(state.slice(SliceId::TodaySpentTime), action);
    // totalSpentTime has no action of its own: it is stored and stays as it is.
    next.slice(SliceId::StudentsPassedLevel)
        = reduceStudentsPassedLevel(state.slice(SliceId::StudentsPassedLevel), action);
    return next;
}

} // namespace lumivo::state
