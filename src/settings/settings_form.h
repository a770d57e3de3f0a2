#pragma once

#include "settings_context.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lumivo::settings {

enum class RowKind {
    Menu,       // a drop-down list of choices
    Decimal,    // the metronome's decimal field, with a unit after it
    TypedCount, // the typed count of spoken numbers
    ShownCount, // a disabled field showing the count
};

struct Choice
{
    QString label;
    QJsonValue value; // what is stored when it is chosen
};

// One row of an exercise's settings form: which field of the settings record it shows and
// how.
struct FormRow
{
    QString field; // "timer", "memoGivenTime", "highlightCount", "amount", ...
    QString titleKey;
    RowKind kind = RowKind::Menu;
    QList<Choice> choices; // menus
    QString unit;          // the decimal field's unit text
    QString shownText;     // the count fields' text
    bool enabled = true;
};

using Translate = std::function<QString(const QString &key)>;

// The rows of an exercise's form for the context the page was opened in, with the stored
// settings record (for the counts shown). Translated labels come from `translate`.
QList<FormRow>
formRows(const PageRequest &request, const QJsonObject &stored, const Translate &translate);

// The position of a stored value among a menu's choices; -1 when it is not one of them (a
// value kept from another context, or of the wrong type), which the menu shows as no
// selection.
int choiceIndex(const FormRow &row, const QJsonValue &stored);

// Values compare as the store keeps them: 5 and 5.0 are the same choice, "5" is not.
bool sameSetting(const QJsonValue &a, const QJsonValue &b);

// The action that sets a field of an exercise's settings record; none for a field the store
// does not let change.
std::optional<QString> settingsAction(const QString &exerciseKey, const QString &field);

// The settings record's name for an exercise ("randomWords" → "randomWordsSettings").
QString settingsRecordName(const QString &exerciseKey);

} // namespace lumivo::settings
