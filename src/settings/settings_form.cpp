#include "settings_form.h"

#include "count_tables.h"

#include "state/reducers.h"

namespace lumivo::settings {

namespace {

// The metronome's unit is written out in these forms, translated in the others.
const QString kSecondsWritten = QStringLiteral("сек");

class FormBuilder
{
public:
    FormBuilder(const PageRequest &request, const QJsonObject &stored, const Translate &t)
        : m_request(request), m_stored(stored), m_t(t)
    {}

    QList<FormRow> rows() const { return m_rows; }

    bool player() const { return m_request.context == Context::Player; }
    bool school() const { return m_request.context == Context::School; }
    bool student() const { return m_request.context == Context::Student; }
    bool competition() const { return m_request.context == Context::Competition; }

    // A disabled field showing one fixed value of a competition format.
    void fixed(const QString &field, const QString &titleKey, const QString &text)
    {
        FormRow row;
        row.field = field;
        row.titleKey = titleKey;
        row.kind = RowKind::ShownCount;
        row.enabled = false;
        row.shownText = text;
        m_rows.append(row);
    }

    // The format's value of `field`, as the route state carries it.
    QJsonValue format(const QString &field) const
    {
        return m_request.levelSettings.value_or(QJsonObject()).value(field);
    }

    QString minutesText(const QString &field) const
    {
        return QString::number(format(field).toDouble() / kMinuteMs, 'g', 4) + QLatin1Char(' ')
               + m_t(QStringLiteral("settings.min"));
    }

    void menu(const QString &field, const QString &titleKey, QList<Choice> choices)
    {
        FormRow row;
        row.field = field;
        row.titleKey = titleKey;
        row.choices = std::move(choices);
        m_rows.append(row);
    }

    void numbers(const QString &field,
                 const QString &titleKey,
                 std::initializer_list<int> values,
                 const QString &pattern = {})
    {
        QList<Choice> choices;
        for (int value : values)
            choices.append({QString::number(value), value});
        if (!pattern.isEmpty())
            choices.append({pattern, pattern});
        menu(field, titleKey, choices);
    }

    void timer()
    {
        menu(QStringLiteral("timer"),
             QStringLiteral("settings.timer"),
             {{m_t(QStringLiteral("yes")), true}, {m_t(QStringLiteral("no")), false}});
    }

    void time(std::initializer_list<int> minutes)
    {
        QList<Choice> choices;
        for (int m : minutes)
            choices.append(
                {QString::number(m) + QLatin1Char(' ') + m_t(QStringLiteral("settings.min")),
                 double(m * kMinuteMs)});
        menu(QStringLiteral("memoGivenTime"), QStringLiteral("settings.givenTime"), choices);
    }

    void metronome(bool writtenUnit)
    {
        FormRow row;
        row.field = QStringLiteral("metronome");
        row.titleKey = QStringLiteral("settings.metronome");
        row.kind = RowKind::Decimal;
        row.unit = writtenUnit ? kSecondsWritten : m_t(QStringLiteral("settings.sec"));
        m_rows.append(row);
    }

    void directions()
    {
        menu(QStringLiteral("direction"),
             QStringLiteral("settings.memory"),
             {{m_t(QStringLiteral("settings.leftToRight")), QStringLiteral("leftToRight")},
              {m_t(QStringLiteral("settings.rightToLeft")), QStringLiteral("rightToLeft")}});
        menu(QStringLiteral("answerDirection"),
             QStringLiteral("settings.answer"),
             {{m_t(QStringLiteral("settings.fromFirst")), QStringLiteral("fromFirst")},
              {m_t(QStringLiteral("settings.fromLast")), QStringLiteral("fromLast")}});
    }

    // A disabled field with the level's count when the page was opened from a level, else
    // the stored one (unless only the level's may show).
    void shownCount(const QString &titleKey, bool storedToo = true)
    {
        FormRow row;
        row.field = QStringLiteral("amount");
        row.titleKey = titleKey;
        row.kind = RowKind::ShownCount;
        row.enabled = false;
        row.shownText = countText(storedToo);
        m_rows.append(row);
    }

    void storedCount(const QString &titleKey, std::optional<int> whenNone = std::nullopt)
    {
        FormRow row;
        row.field = QStringLiteral("amount");
        row.titleKey = titleKey;
        row.kind = RowKind::ShownCount;
        row.enabled = false;
        const QJsonValue amount = m_stored.value(QStringLiteral("amount"));
        row.shownText = amount.isDouble()      ? numberText(amount)
                        : whenNone.has_value() ? QString::number(*whenNone)
                                               : QString();
        m_rows.append(row);
    }

    void typedCount(const QString &titleKey)
    {
        FormRow row;
        row.field = QStringLiteral("amount");
        row.titleKey = titleKey;
        row.kind = RowKind::TypedCount;
        row.enabled = !student();
        row.shownText = countText(true);
        m_rows.append(row);
    }

private:
    static QString numberText(const QJsonValue &value)
    {
        return QString::number(value.toDouble(), 'g', 12);
    }

    QString countText(bool storedToo) const
    {
        if (m_request.levelSettings) {
            const QJsonValue level = m_request.levelSettings->value(QStringLiteral("amount"));
            if (level.isDouble())
                return numberText(level);
        }
        const QJsonValue amount = m_stored.value(QStringLiteral("amount"));
        return storedToo && amount.isDouble() ? numberText(amount) : QString();
    }

    const PageRequest &m_request;
    const QJsonObject &m_stored;
    const Translate &m_t;
    QList<FormRow> m_rows;
};

void spokenNumbers(FormBuilder &f, const Translate &t)
{
    f.menu(QStringLiteral("voice"),
           QStringLiteral("settings.voice"),
           {{t(QStringLiteral("settings.male")), QStringLiteral("male")},
            {t(QStringLiteral("settings.female")), QStringLiteral("female")}});
    if (f.player()) {
        f.timer();
        QList<Choice> speeds;
        for (int ms = 500; ms <= 2500; ms += 100)
            speeds.append({QString::number(ms / 1000.0) + QLatin1Char(' ')
                               + t(QStringLiteral("settings.sec")),
                           ms});
        f.menu(QStringLiteral("speed"), QStringLiteral("settings.digitSpeed"), speeds);
    }
    f.typedCount(QStringLiteral("settings.digitCount"));
}

// A competition format: every value is the format's and shown fixed, as a level's count is;
// only the voice of spoken numbers stays the user's, the rules leave it open.
void competition(FormBuilder &f, const QString &key, const Translate &t)
{
    const bool spoken = key == QLatin1String("spokenNumbers");
    if (spoken) {
        f.menu(QStringLiteral("voice"),
               QStringLiteral("settings.voice"),
               {{t(QStringLiteral("settings.male")), QStringLiteral("male")},
                {t(QStringLiteral("settings.female")), QStringLiteral("female")}});
        f.fixed(QStringLiteral("speed"),
                QStringLiteral("settings.digitSpeed"),
                QString::number(f.format(QStringLiteral("speed")).toDouble() / 1000.0)
                    + QLatin1Char(' ') + t(QStringLiteral("settings.sec")));
    } else {
        f.fixed(QStringLiteral("memoGivenTime"),
                QStringLiteral("settings.memoLimit"),
                f.minutesText(QStringLiteral("memoGivenTime")));
    }
    f.fixed(QStringLiteral("recallGivenTime"),
            QStringLiteral("settings.recallLimit"),
            f.minutesText(QStringLiteral("recallGivenTime")));
    f.fixed(QStringLiteral("amount"),
            spoken ? QStringLiteral("settings.digitCount") : QStringLiteral("settings.count"),
            QString::number(f.format(QStringLiteral("amount")).toInt()));
    const bool cards = key == QLatin1String("speedCards") || key == QLatin1String("randomCards");
    if (!spoken) {
        f.fixed(QStringLiteral("highlightCount"),
                cards ? QStringLiteral("settings.highlightCard")
                : key == QLatin1String("fictionalDates")
                    ? QStringLiteral("settings.highlightDate")
                    : QStringLiteral("settings.highlightCount"),
                QString::number(f.format(QStringLiteral("highlightCount")).toInt()));
    }
}

void randomWords(FormBuilder &f)
{
    const QString highlight = QStringLiteral("settings.highlightCount");
    if (f.school()) {
        f.numbers(QStringLiteral("highlightCount"), highlight, {1, 2, 3, 4, 5});
        f.time({1, 5});
        f.storedCount(QStringLiteral("settings.wordCount"));
        return;
    }
    f.numbers(QStringLiteral("highlightCount"), highlight, {0, 1, 2, 3, 4, 5, 10});
    if (f.player()) {
        f.timer();
        f.time({1, 5, 15});
        f.metronome(true);
    }
    f.shownCount(QStringLiteral("settings.wordCount"));
}

void fictionalDates(FormBuilder &f)
{
    f.numbers(QStringLiteral("highlightCount"),
              QStringLiteral("settings.highlightDate"),
              {0, 1, 2, 3, 5});
    if (f.player()) {
        f.timer();
        f.numbers(
            QStringLiteral("amount"), QStringLiteral("settings.count"), {30, 60, 90, 150, 200});
        f.metronome(false);
        return;
    }
    f.shownCount(QStringLiteral("settings.count"), false);
}

void binaryNumbers(FormBuilder &f)
{
    const QString line = QStringLiteral("settings.line");
    const QString highlight = QStringLiteral("settings.highlightCount");
    if (f.school()) {
        f.numbers(QStringLiteral("line"), line, {3, 6});
        f.numbers(QStringLiteral("highlightCount"), highlight, {3, 6});
        f.time({1, 5});
        f.storedCount(QStringLiteral("settings.memoCount"));
        return;
    }
    f.numbers(QStringLiteral("line"), line, {0, 3, 6});
    f.numbers(QStringLiteral("highlightCount"), highlight, {0, 3, 6});
    if (f.player()) {
        f.timer();
        f.time({1, 5, 30});
        f.metronome(true);
    }
    f.shownCount(QStringLiteral("settings.memoCount"));
}

void randomNumbers(FormBuilder &f)
{
    const QString highlight = QStringLiteral("settings.highlightCount");
    const QString pattern = QStringLiteral("6x6..4");
    if (f.school()) {
        f.numbers(QStringLiteral("highlightCount"), highlight, {2, 4});
        f.time({1, 5});
        f.storedCount(QStringLiteral("settings.memoCount"));
        return;
    }
    f.numbers(QStringLiteral("line"), QStringLiteral("settings.line"), {0}, pattern);
    f.numbers(QStringLiteral("highlightCount"), highlight, {0}, pattern);
    if (f.player()) {
        f.timer();
        f.time({1, 5, 15, 30, 60});
        f.metronome(true);
    }
    f.shownCount(QStringLiteral("settings.memoCount"));
}

void randomImages(FormBuilder &f)
{
    if (f.school()) {
        f.numbers(QStringLiteral("rowLength"), QStringLiteral("settings.rowLength"), {4, 5});
        f.time({1, 5});
        f.storedCount(QStringLiteral("settings.imageCount"), 600);
        return;
    }
    if (f.player()) {
        f.timer();
        f.time({1, 5});
    }
    f.shownCount(QStringLiteral("settings.imageCount"));
}

void namesAndFaces(FormBuilder &f, const Translate &t)
{
    if (f.player()) {
        f.menu(QStringLiteral("language"),
               QStringLiteral("language"),
               {{t(QStringLiteral("mn")), QStringLiteral("mn")},
                {t(QStringLiteral("en")), QStringLiteral("en")},
                {t(QStringLiteral("cyrillic")), QStringLiteral("cyrillic")}});
        f.timer();
        f.time({1, 5, 15});
    }
    f.shownCount(QStringLiteral("settings.faceCount"));
}

void speedCards(FormBuilder &f)
{
    f.numbers(
        QStringLiteral("highlightCount"), QStringLiteral("settings.highlightCard"), {1, 2, 3});
    f.directions();
    if (f.player()) {
        f.timer();
        f.metronome(false);
    }
    f.shownCount(QStringLiteral("settings.cardCount"));
}

void randomCards(FormBuilder &f)
{
    f.numbers(QStringLiteral("highlightCount"),
              QStringLiteral("settings.highlightCard"),
              {1, 2, 3, 4, 5, 6, 7, 8, 9},
              QStringLiteral("3,3..2,2"));
    f.directions();
    f.timer();
    f.time({10, 30, 60});
    f.metronome(false);
    f.storedCount(QStringLiteral("settings.cardCount"));
}

void abstractImages(FormBuilder &f)
{
    if (f.player()) {
        f.timer();
        f.time({1, 5, 15});
    }
    f.shownCount(QStringLiteral("settings.imageCount"));
}

} // namespace

QList<FormRow> formRows(const PageRequest &request, const QJsonObject &stored, const Translate &t)
{
    FormBuilder f(request, stored, t);
    const QString &key = request.exerciseKey;
    if (f.competition())
        competition(f, key, t);
    else if (key == QLatin1String("spokenNumbers"))
        spokenNumbers(f, t);
    else if (key == QLatin1String("randomWords"))
        randomWords(f);
    else if (key == QLatin1String("fictionalDates"))
        fictionalDates(f);
    else if (key == QLatin1String("binaryNumbers"))
        binaryNumbers(f);
    else if (key == QLatin1String("randomNumbers"))
        randomNumbers(f);
    else if (key == QLatin1String("randomImages"))
        randomImages(f);
    else if (key == QLatin1String("namesAndFaces"))
        namesAndFaces(f, t);
    else if (key == QLatin1String("speedCards"))
        speedCards(f);
    else if (key == QLatin1String("randomCards"))
        randomCards(f);
    else if (key == QLatin1String("abstractImages"))
        abstractImages(f);
    return f.rows();
}

bool sameSetting(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    return a == b;
}

int choiceIndex(const FormRow &row, const QJsonValue &stored)
{
    for (qsizetype i = 0; i < row.choices.size(); ++i) {
        if (sameSetting(row.choices.at(i).value, stored))
            return int(i);
    }
    return -1;
}

QString settingsRecordName(const QString &exerciseKey)
{
    return exerciseKey + QStringLiteral("Settings");
}

std::optional<QString> settingsAction(const QString &exerciseKey, const QString &field)
{
    const QString record = settingsRecordName(exerciseKey);
    const auto &table = state::settingsActions();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it->record == record && it->field == field)
            return it.key();
    }
    return std::nullopt;
}

} // namespace lumivo::settings
