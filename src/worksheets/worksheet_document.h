#pragma once

#include "print/document_plan.h"

#include <QByteArray>
#include <QString>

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

// The whole PDF document of a discipline from its problem made in "pdf" mode (pictures
// carried as data addresses, decoded here once each). A key that names no other document
// gets the random-cards sheet. Safe to call off the interface thread.
RenderedWorksheet
renderWorksheet(const QString &key, const generation::Problem &problem, print::NameLanguage names);

} // namespace lumivo::worksheets
