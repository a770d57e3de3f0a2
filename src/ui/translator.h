#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::ui {

using TextArgs = QHash<QString, QString>;
using TranslationTable = QHash<QString, QString>; // dotted key -> text

// The interface languages in picker order.
struct LanguageInfo
{
    QString code;      // "mn-mn"
    QString name;      // shown in the picker
    QString flagAsset; // "/images/general/mn.png"
};
const QList<LanguageInfo> &languages();
bool isKnownLanguage(const QString &code);
QString defaultLanguage(); // "mn-mn"

// Flattens a nested JSON table into dotted keys. Fails on invalid JSON or a
// top level that is not an object; non-text leaves are skipped.
std::optional<TranslationTable> parseTranslationTable(const QByteArray &json);

// Replaces {{name}} and {{ name }} by the given values, unescaped. Unknown
// placeholders stay as written.
QString interpolate(const QString &text, const TextArgs &args);

// One namespace, three tables, loaded lazily from ":/data/locales/<code>.json".
// A key missing in the current language is looked up in the start language,
// then shown as the key itself.
class Translator : public QObject
{
    Q_OBJECT
public:
    explicit Translator(const QString &startLanguage, QObject *parent = nullptr);

    QString language() const { return m_current; }
    QString startLanguage() const { return m_start; }
    void setLanguage(const QString &code);

    QString t(const QString &key, const TextArgs &args = {}) const;
    bool has(const QString &key) const;

    // Tables come from resources by default; tests may inject their own.
    void setTable(const QString &code, TranslationTable table);

Q_SIGNALS:
    void languageChanged(const QString &code);

private:
    const TranslationTable *table(const QString &code) const;

    QString m_start;
    QString m_current;
    mutable QHash<QString, std::optional<TranslationTable>> m_tables;
};

} // namespace lumivo::ui
