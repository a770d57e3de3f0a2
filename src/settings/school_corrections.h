#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace lumivo::settings {

// A field of a settings record and the value it must take.
struct Correction
{
    QString field;
    QJsonValue value;

    bool operator==(const Correction &) const = default;
};

// What a school student's settings must become when the settings page opens, so that they
// hold school values: for random words, images, binary numbers and random numbers. Applied
// in order; none when the record already holds school values.
QList<Correction> schoolCorrectionsOnOpening(const QString &exerciseKey, const QJsonObject &record);

// For binary and random numbers, the same corrections run again whenever the record changes
// while the page stays open; for the other exercises none.
QList<Correction> schoolCorrectionsWhileOpen(const QString &exerciseKey, const QJsonObject &record);

// The record with the corrections applied.
QJsonObject applyCorrections(QJsonObject record, const QList<Correction> &corrections);

} // namespace lumivo::settings
