#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace lumivo::generation {

// Reads JSON from outside with every step checked. The first fault is kept, with where it
// was found ("randomNames[3].imageHandler: not a text"); after a fault every read returns an
// empty value, so a reader can run to its end and look at failed() once.
class JsonReader
{
public:
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    void fail(const QString &where, const QString &what);

    QJsonObject object(const QJsonValue &value, const QString &where);
    QJsonArray list(const QJsonValue &value, const QString &where);
    QString text(const QJsonValue &value, const QString &where);
    // A text that is not empty.
    QString word(const QJsonValue &value, const QString &where);
    // A whole number in [low, high].
    int integer(const QJsonValue &value, const QString &where, int low, int high);
    // Each index 0 .. size - 1 exactly once.
    QList<int> permutation(const QJsonValue &value, const QString &where, qsizetype size);

    // "where.field" and "where[index]", for the texts of faults.
    static QString at(const QString &where, const char *field);
    static QString at(const QString &where, qsizetype index);

private:
    // False, with the fault noted, when `fits` is false or an earlier read failed.
    bool expect(const QJsonValue &value, const QString &where, bool fits, const char *what);

    QString m_error;
};

} // namespace lumivo::generation
