#pragma once

#include "competition_formats.h"
#include "level_ladder.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumivo::catalogue {

// One entry of an exercise's list of formats: a format, or for spoken numbers one of its
// trials, with what the settings page opens with.
struct FormatEntry
{
    QString standard;
    QString title;   // the event's name (and the trial)
    QString details; // its times and amount
    QJsonObject routeState;
};

// The entries of an exercise's formats in table order, in the interface language of
// `language`.
QList<FormatEntry> formatEntries(const QList<CompetitionFormat> &formats,
                                 const QString &language,
                                 const TranslateWith &translate);

} // namespace lumivo::catalogue
