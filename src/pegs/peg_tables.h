#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::pegs {

// One row of a peg table: the word a student pairs with a number, card or shape group.
struct NailWord
{
    QString id;
    QString word;
    QString number;      // number and binary tables
    QString nailImage;   // the peg's picture (none in the binary name and verb tables)
    QString image;       // cards: the playing card
    QStringList images;  // abstract pegs: the one to six shapes the peg stands for
    QString explanation; // English and school number pegs
};

// The table keys, as the peg exercises name them.
inline const QString kNailNumbers = QStringLiteral("nailNumbers");
inline const QString kNailNumbersName = QStringLiteral("nailNumbersName");
inline const QString kNailNumbersVerb = QStringLiteral("nailNumbersVerb");
inline const QString kNailNumbersEn = QStringLiteral("nailNumbersEn");
inline const QString kNailNumbersSchool = QStringLiteral("nailNumbersSchool");
inline const QString kNailBinaryNumbersName = QStringLiteral("nailBinaryNumbersName");
inline const QString kNailBinaryNumbersNoun = QStringLiteral("nailBinaryNumbersNoun");
inline const QString kNailBinaryNumbersVerb = QStringLiteral("nailBinaryNumbersVerb");
inline const QString kNailCards = QStringLiteral("nailCards");
inline const QString kNailAbstractImages = QStringLiteral("nailAbstractImages");

// All ten tables, the school table last (it is chosen by context, never looked up by a peg
// exercise key).
const QStringList &pegTableKeys();

// A table in table order; empty for an unknown key. The tables are checked when they are
// built, so reading them never refuses: a row that cannot be read is left out and reported
// once in the log.
const QList<NailWord> &pegTable(const QString &key);

// The progress map a table counts in: the English and school number pegs share the map of
// the Mongolian number pegs.
QString progressKeyOf(const QString &tableKey);

// A part of the English number pegs (the parts of the "nailNumbers" entry of the catalogue):
// positions [first, first + count). Parts "1" to "4" run from their start to the next part's;
// any other part is the whole table of `size` rows.
struct PartSlice
{
    int first = 0;
    int count = 0;
};
PartSlice partSlice(const QString &part, int size);

} // namespace lumivo::pegs
