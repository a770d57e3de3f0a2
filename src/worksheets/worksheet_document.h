#pragma once

#include "print/document_plan.h"
#include "print/picture_sheets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumivo::generation {
struct Problem;
}

namespace lumivo::worksheets {

struct RenderedWorksheet
{
    QByteArray pdf;
    QString error; // empty when the document was made
    bool ok() const { return error.isEmpty(); }
};

// The distinct picture addresses of a problem in the order its pages first draw them: the
// numbers of `pictures` below.
QStringList sheetPictureAddresses(const generation::Problem &problem);

// The whole PDF document of a discipline from its problem made in "pdf" mode, its pictures
// taken from `pictures` (numbered as sheetPictureAddresses gives them) as the pages draw them.
// A key that names no other document gets the random-cards sheet. Safe to call off the
// interface thread.
RenderedWorksheet renderWorksheet(const QString &key,
                                  const generation::Problem &problem,
                                  print::NameLanguage names,
                                  print::PictureSource &pictures);

// The same, for a problem whose pictures are all data addresses, decoded here first.
RenderedWorksheet
renderWorksheet(const QString &key, const generation::Problem &problem, print::NameLanguage names);

} // namespace lumivo::worksheets
