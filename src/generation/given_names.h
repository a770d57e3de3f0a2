#pragma once

#include "parsed.h"

#include <QByteArray>
#include <QStringList>

namespace lumivo::generation {

// The application's own list of Mongolian given names (the `mn` first names of names and
// faces), in its stored order, read once from the program's resources. A list that cannot be
// read is an error (the program was built without it).
const Parsed<QStringList> &givenNames();

// A JSON list of texts, as the resource holds it.
Parsed<QStringList> readGivenNames(const QByteArray &json);

} // namespace lumivo::generation
