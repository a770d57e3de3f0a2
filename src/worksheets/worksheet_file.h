#pragma once

#include <QByteArray>
#include <QString>

namespace lumivo::worksheets {

// Why `path` cannot take the document (no name, a missing folder, a folder), or an empty
// text when it may: checked before anything is made, and again when saving.
QString unusableTarget(const QString &path);

// Writes the document to `path`, replacing a file there, through a temporary file renamed at
// the end: a failed write leaves no partial file and the old one as it was. Returns an empty
// text, or why the file could not be written.
QString saveWorksheet(const QString &path, const QByteArray &pdf);

} // namespace lumivo::worksheets
