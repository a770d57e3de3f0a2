#include "peg_tables.h"

#include "catalogue/exercise_catalog.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace lumivo::pegs {

namespace {

Q_LOGGING_CATEGORY(pegLog, "lumivo.pegs")

QString text(const QJsonObject &row, const char *field)
{
    return row.value(QLatin1String(field)).toString();
}

NailWord nailWordOf(const QJsonObject &row)
{
    NailWord word;
    word.id = text(row, "id");
    word.word = text(row, "word");
    word.number = text(row, "number");
    word.nailImage = text(row, "nailImage");
    word.image = text(row, "image");
    for (const QJsonValue &path : row.value(QStringLiteral("images")).toArray())
        word.images.append(path.toString());
    word.explanation = text(row, "explanation");
    return word;
}

QList<NailWord> readTable(const QString &key)
{
    QFile file(QStringLiteral(":/data/pegs/%1.json").arg(key));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(pegLog) << "The peg table" << key << "is missing";
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        qCWarning(pegLog) << "The peg table" << key << "cannot be read:" << error.errorString();
        return {};
    }
    QList<NailWord> words;
    int skipped = 0;
    for (const QJsonValue &value : document.array()) {
        const NailWord word = nailWordOf(value.toObject());
        if (word.id.isEmpty() || word.word.isEmpty()) {
            ++skipped;
            continue;
        }
        words.append(word);
    }
    if (skipped > 0)
        qCWarning(pegLog) << "The peg table" << key << "has" << skipped << "unreadable rows";
    return words;
}

} // namespace

const QStringList &pegTableKeys()
{
    static const QStringList keys{kNailAbstractImages,
                                  kNailBinaryNumbersName,
                                  kNailBinaryNumbersNoun,
                                  kNailBinaryNumbersVerb,
                                  kNailCards,
                                  kNailNumbers,
                                  kNailNumbersEn,
                                  kNailNumbersName,
                                  kNailNumbersVerb,
                                  kNailNumbersSchool};
    return keys;
}

const QList<NailWord> &pegTable(const QString &key)
{
    // Read on first use and kept: the tables never change while the program runs.
    static QHash<QString, QList<NailWord>> tables;
    static const QList<NailWord> none;
    if (!pegTableKeys().contains(key))
        return none;
    auto it = tables.find(key);
    if (it == tables.end())
        it = tables.insert(key, readTable(key));
    return *it;
}

QString progressKeyOf(const QString &tableKey)
{
    return tableKey == kNailNumbersEn || tableKey == kNailNumbersSchool ? kNailNumbers : tableKey;
}

PartSlice partSlice(const QString &part, int size)
{
    size = std::max(0, size);
    const catalogue::PegEntry *numbers = catalogue::ExerciseCatalog::pegEntry(kNailNumbers);
    const QList<catalogue::PegPart> parts = numbers ? numbers->parts : QList<catalogue::PegPart>{};
    // The last part is the whole table.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts.at(i).id != part)
            continue;
        const int first = std::min(parts.at(i).startIndex, size);
        const int end = i + 2 < parts.size() ? std::min(parts.at(i + 1).startIndex, size) : size;
        return {first, end - first};
    }
    return {0, size};
}

} // namespace lumivo::pegs
