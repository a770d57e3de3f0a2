#include "competition_formats.h"

#include "exercise_catalog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>

#include <optional>

Q_LOGGING_CATEGORY(lcFormats, "lumivo.catalogue.formats")

namespace lumivo::catalogue {

namespace {

const QStringList kLanguages{
    QStringLiteral("mn-mn"), QStringLiteral("en-us"), QStringLiteral("kk-mn")};
// What the run and its views can hold: the typed count of spoken numbers has three digits,
// speed cards are one deck, and dates and speed cards have no time choice but 5 minutes.
constexpr int kSpokenMaxDigits = 999;
constexpr int kDeck = 52;
constexpr qint64 kFixedMemoMs = 5 * 60000;
constexpr qint64 kLongestMs = 3 * 3600 * 1000;

// A whole number of seconds between a second and three hours, in milliseconds.
std::optional<qint64> duration(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double ms = value.toDouble();
    if (ms < 1000 || ms > kLongestMs || ms != double(qint64(ms)) || qint64(ms) % 1000 != 0)
        return std::nullopt;
    return qint64(ms);
}

std::optional<int> count(const QJsonValue &value, int least, int most)
{
    if (!value.isDouble())
        return std::nullopt;
    const double n = value.toDouble();
    if (n < least || n > most || n != double(int(n)))
        return std::nullopt;
    return int(n);
}

// The row, or what is wrong with it.
struct Parsed
{
    CompetitionFormat format;
    QString fault;
};

Parsed parseRow(const QJsonObject &row)
{
    Parsed p;
    CompetitionFormat &f = p.format;
    const auto fail = [&p](const QString &why) {
        p.fault = why;
        return p;
    };
    f.id = row.value(QStringLiteral("id")).toString();
    if (f.id.isEmpty())
        return fail(QStringLiteral("no id"));
    f.exerciseKey = row.value(QStringLiteral("exercise")).toString();
    if (!ExerciseCatalog::mainExercise(f.exerciseKey))
        return fail(QStringLiteral("unknown exercise \"%1\"").arg(f.exerciseKey));
    f.standard = row.value(QStringLiteral("standard")).toString();
    if (!kStandards.contains(f.standard))
        return fail(QStringLiteral("unknown standard \"%1\"").arg(f.standard));
    const QJsonObject names = row.value(QStringLiteral("name")).toObject();
    for (const QString &language : kLanguages) {
        const QString name = names.value(language).toString().trimmed();
        if (name.isEmpty())
            return fail(QStringLiteral("no %1 name").arg(language));
        f.names.insert(language, name);
    }
    f.source = row.value(QStringLiteral("source")).toString().trimmed();
    if (f.source.isEmpty())
        return fail(QStringLiteral("no source"));
    const std::optional<int> highlight = count(row.value(QStringLiteral("highlightCount")), 0, 10);
    if (!highlight)
        return fail(QStringLiteral("impossible highlight count"));
    f.highlightCount = *highlight;

    const bool spoken = f.exerciseKey == QLatin1String("spokenNumbers");
    const QJsonValue trials = row.value(QStringLiteral("trials"));
    if (spoken != trials.isArray())
        return fail(spoken ? QStringLiteral("spoken numbers without trials")
                           : QStringLiteral("trials outside spoken numbers"));
    if (spoken) {
        if (trials.toArray().isEmpty())
            return fail(QStringLiteral("no trials"));
        for (const QJsonValue &t : trials.toArray()) {
            const std::optional<int> digits
                = count(t.toObject().value(QStringLiteral("amount")), 1, kSpokenMaxDigits);
            const std::optional<qint64> recall
                = duration(t.toObject().value(QStringLiteral("recallGivenTime")));
            if (!digits || !recall)
                return fail(QStringLiteral("impossible trial"));
            f.trials.append({*digits, *recall});
        }
        return p;
    }
    const std::optional<qint64> memo = duration(row.value(QStringLiteral("memoGivenTime")));
    const std::optional<qint64> recall = duration(row.value(QStringLiteral("recallGivenTime")));
    const std::optional<int> amount = count(row.value(QStringLiteral("amount")), 1, 100000);
    if (!memo)
        return fail(QStringLiteral("impossible memorisation time"));
    if (!recall)
        return fail(QStringLiteral("impossible recall time"));
    if (!amount)
        return fail(QStringLiteral("impossible amount"));
    const bool fixedTime = f.exerciseKey == QLatin1String("fictionalDates")
                           || f.exerciseKey == QLatin1String("speedCards");
    if (fixedTime && *memo != kFixedMemoMs)
        return fail(QStringLiteral("this exercise memorises for 5 minutes only"));
    if (f.exerciseKey == QLatin1String("speedCards") && *amount != kDeck)
        return fail(QStringLiteral("speed cards are one deck"));
    f.memoGivenMs = *memo;
    f.recallGivenMs = *recall;
    f.amount = *amount;
    return p;
}

} // namespace

QString CompetitionFormat::name(const QString &language) const
{
    return names.value(language, names.value(QStringLiteral("mn-mn")));
}

QJsonObject CompetitionFormat::runSettings(int trial) const
{
    QJsonObject settings{{QStringLiteral("formatId"), id},
                         {QStringLiteral("timer"), true},
                         {QStringLiteral("metronome"), 0},
                         {QStringLiteral("highlightCount"), highlightCount}};
    if (!trials.isEmpty()) {
        const FormatTrial &t = trials.at(qBound(0, trial, int(trials.size()) - 1));
        settings.insert(QStringLiteral("amount"), t.amount);
        settings.insert(QStringLiteral("speed"), kSpokenDigitMs);
        settings.insert(QStringLiteral("memoGivenTime"), double(qint64(t.amount) * kSpokenDigitMs));
        settings.insert(QStringLiteral("recallGivenTime"), double(t.recallGivenMs));
        settings.insert(QStringLiteral("formatTrial"), trial + 1);
        return settings;
    }
    settings.insert(QStringLiteral("amount"), amount);
    settings.insert(QStringLiteral("memoGivenTime"), double(memoGivenMs));
    settings.insert(QStringLiteral("recallGivenTime"), double(recallGivenMs));
    return settings;
}

FormatTable readFormatTable(const QByteArray &json)
{
    FormatTable table;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonValue rows = document.object().value(QStringLiteral("formats"));
    if (error.error != QJsonParseError::NoError || !rows.isArray()) {
        table.refusals.append(QStringLiteral("the table is not a list of formats"));
        return table;
    }
    QSet<QString> ids;
    int position = 0;
    for (const QJsonValue &value : rows.toArray()) {
        ++position;
        Parsed parsed = parseRow(value.toObject());
        if (parsed.fault.isEmpty() && ids.contains(parsed.format.id))
            parsed.fault = QStringLiteral("the id is used twice");
        if (!parsed.fault.isEmpty()) {
            const QString row = parsed.format.id.isEmpty()
                                    ? QStringLiteral("#%1").arg(position)
                                    : QStringLiteral("\"%1\"").arg(parsed.format.id);
            table.refusals.append(QStringLiteral("row %1: %2").arg(row, parsed.fault));
            continue;
        }
        ids.insert(parsed.format.id);
        table.formats.append(parsed.format);
    }
    return table;
}

namespace CompetitionFormats {

const QList<CompetitionFormat> &all()
{
    static const QList<CompetitionFormat> formats = [] {
        QFile file(QStringLiteral(":/data/formats.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcFormats) << "The table of competition formats is missing";
            return QList<CompetitionFormat>();
        }
        const FormatTable table = readFormatTable(file.readAll());
        for (const QString &refusal : table.refusals)
            qCWarning(lcFormats) << "Format refused:" << refusal;
        return table.formats;
    }();
    return formats;
}

QList<CompetitionFormat> ofExercise(const QString &exerciseKey)
{
    QList<CompetitionFormat> found;
    for (const CompetitionFormat &f : all()) {
        if (f.exerciseKey == exerciseKey)
            found.append(f);
    }
    return found;
}

const CompetitionFormat *byId(const QString &id)
{
    for (const CompetitionFormat &f : all()) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

} // namespace CompetitionFormats

} // namespace lumivo::catalogue
