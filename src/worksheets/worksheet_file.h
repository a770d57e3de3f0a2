#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::worksheets {

// Why a worksheet could not be written where the user said.
struct SaveFailure
{
    enum class Kind {
        NoName,   // no file name was given
        NoFolder, // its folder does not exist
        IsFolder, // the name is a folder's
        Denied,   // the system lets this user not write there
        Full,     // no room left on the disk
        ReadOnly, // the disk or folder takes no writing
        Failed,   // anything else the system said
    };
    Kind kind = Kind::Failed;
    QString
        detail; // the path and the system's own words, in English: for the log and the command line
};

// The text key of the failure's reason in the interface languages.
QString reasonKey(SaveFailure::Kind kind);

// Why `path` cannot take the document, or nullopt when it may: checked before anything is
// made, and again when saving.
std::optional<SaveFailure> unusableTarget(const QString &path);

// Writes the document to `path`, replacing a file there, through a temporary file renamed at
// the end: a failed write leaves no partial file and the old one as it was.
std::optional<SaveFailure> saveWorksheet(const QString &path, const QByteArray &pdf);

// The folder a save dialog proposes: the first of `candidates` that exists (the download
// folder, the documents folder, home), or the last one when none does.
QString existingFolder(const QStringList &candidates);

// The download folder, else the documents folder, else home.
QString proposedSaveFolder();

} // namespace lumivo::worksheets
