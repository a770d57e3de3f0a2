#pragma once

#include <QByteArray>
#include <QString>

namespace lumivo::worksheets {

// Writes the document to `path`, replacing a file there, through a temporary file renamed at
// the end: a failed write leaves no partial file and the old one as it was. Returns an empty
// text, or why the file could not be written.
QString saveWorksheet(const QString &path, const QByteArray &pdf);

} // namespace lumivo::worksheets
