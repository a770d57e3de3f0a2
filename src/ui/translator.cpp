#include "translator.h"

#include "state/languages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace lumivo::ui {

const QList<LanguageInfo> &languages()
{
    static const QList<LanguageInfo> list{
        {QStringLiteral("mn-mn"), QStringLiteral("Монгол"), QStringLiteral("/images/general/mn.png")},
        {QStringLiteral("en-us"), QStringLiteral("English"), QStringLiteral("/images/general/us.png")},
        // As Kazakh speakers write it; the code and everything stored under it stay "kk-mn".
        {QStringLiteral("kk-mn"), QStringLiteral("Қазақша"), QStringLiteral("/images/general/mn.png")},
    };
    return list;
}

bool isKnownLanguage(const QString &code)
{
    return state::isInterfaceLanguage(code);
}

QString defaultLanguage()
{
    return state::interfaceLanguages().first();
}

static void flatten(const QJsonObject &object, const QString &prefix, TranslationTable &out)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        if (it->isObject())
            flatten(it->toObject(), key, out);
        else if (it->isString())
            out.insert(key, it->toString());
    }
}

std::optional<TranslationTable> parseTranslationTable(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    TranslationTable table;
    flatten(doc.object(), QString(), table);
    return table;
}

QString interpolate(const QString &text, const TextArgs &args)
{
    if (!text.contains(QLatin1String("{{")))
        return text;
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([^{}\\s]+)\\s*\\}\\}"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const auto found = args.constFind(match.captured(1));
        out += found != args.constEnd() ? *found : match.captured(0);
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

Translator::Translator(const QString &startLanguage, QObject *parent)
    : QObject(parent)
    , m_start(isKnownLanguage(startLanguage) ? startLanguage : defaultLanguage())
    , m_current(m_start)
{
}

void Translator::setLanguage(const QString &code)
{
    if (code == m_current || !isKnownLanguage(code))
        return;
    m_current = code;
    Q_EMIT languageChanged(code);
}

void Translator::setTable(const QString &code, TranslationTable table)
{
    m_tables.insert(code, std::move(table));
}

const TranslationTable *Translator::table(const QString &code) const
{
    auto it = m_tables.find(code);
    if (it == m_tables.end()) {
        QFile file(QStringLiteral(":/data/locales/%1.json").arg(code));
        std::optional<TranslationTable> loaded;
        if (file.open(QIODevice::ReadOnly))
            loaded = parseTranslationTable(file.readAll());
        if (!loaded)
            qWarning("Translation table %s is missing or damaged", qPrintable(code));
        it = m_tables.insert(code, std::move(loaded));
    }
    return it->has_value() ? &**it : nullptr;
}

bool Translator::has(const QString &key) const
{
    for (const QString &code : {m_current, m_start}) {
        if (const TranslationTable *t = table(code); t && t->contains(key))
            return true;
    }
    return false;
}

QString Translator::t(const QString &key, const TextArgs &args) const
{
    for (const QString &code : {m_current, m_start}) {
        if (const TranslationTable *t = table(code)) {
            const auto found = t->constFind(key);
            if (found != t->constEnd())
                return interpolate(*found, args);
        }
    }
    return key;
}

} // namespace lumivo::ui
