#include "worksheet_document.h"

#include "generation/problem.h"
#include "print/card_sheets.h"
#include "print/digit_sheets.h"
#include "print/form_sheets.h"
#include "print/picture_sheets.h"
#include "print/text_sheets.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>

namespace lumivo::worksheets {

namespace {

using Pictures = QHash<QString, QImage>;

// The picture a data address carries ("data:<type>;base64,<bytes>"); null when it is none.
QImage pictureOf(const QString &address)
{
    if (!address.startsWith(QLatin1String("data:")))
        return {};
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0 || !address.left(comma).endsWith(QLatin1String(";base64")))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(address.mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QImage::fromData(*decoded);
}

// Every distinct address decoded once, on the thread pool. An empty text, or what failed.
QString decodeAll(const QStringList &addresses, Pictures &pictures)
{
    const QStringList distinct(QSet<QString>(addresses.begin(), addresses.end()).values());
    const QList<QImage> images
        = QtConcurrent::blockingMapped<QList<QImage>>(distinct, std::function(pictureOf));
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        if (images.at(i).isNull())
            return QStringLiteral("A picture of the worksheet could not be read.");
        pictures.insert(distinct.at(i), images.at(i));
    }
    return {};
}

QString renderPictureRows(QIODevice *device,
                          const generation::Problem &problem,
                          bool abstract,
                          const Pictures &pictures)
{
    print::PictureRows memorised, answered;
    for (const generation::TwoSided<generation::ImageCell> &row : problem.imageRows) {
        QList<print::PictureEntry> shown, asked;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const generation::ImageCell &cell = row.showOnProblem.at(i);
            shown.append({pictures.value(cell.img), cell.position});
            const generation::ImageCell &answer = row.answerAt(i);
            asked.append({pictures.value(answer.img), answer.position});
        }
        memorised.append(shown);
        answered.append(asked);
    }
    return abstract ? print::renderAbstractImagesDocument(device, memorised, answered)
                    : print::renderRandomImagesDocument(device, memorised, answered);
}

print::FaceEntry faceEntry(const generation::Face &face, const Pictures &pictures)
{
    return {pictures.value(face.img),
            face.firstName.en,
            face.lastName.en,
            face.firstName.cyrillic,
            face.lastName.cyrillic,
            face.firstName.mn};
}

QString renderFaces(QIODevice *device,
                    const generation::Problem &problem,
                    print::NameLanguage names,
                    const Pictures &pictures)
{
    QList<print::FaceEntry> memorised, answered;
    for (qsizetype i = 0; i < problem.faces.size(); ++i) {
        memorised.append(faceEntry(problem.faces.showOnProblem.at(i), pictures));
        answered.append(faceEntry(problem.faces.answerAt(i), pictures));
    }
    return print::renderNamesAndFacesDocument(device, memorised, answered, names);
}

QString renderDates(QIODevice *device, const generation::Problem &problem)
{
    QList<print::DatedEvent> memorised, answered;
    for (qsizetype i = 0; i < problem.events.size(); ++i) {
        const generation::DatedEvent &shown = problem.events.showOnProblem.at(i);
        const generation::DatedEvent &asked = problem.events.answerAt(i);
        memorised.append({shown.date, shown.event});
        answered.append({asked.date, asked.event});
    }
    return print::renderDateDocument(device, memorised, answered);
}

QStringList pictureAddresses(const generation::Problem &problem)
{
    QStringList addresses;
    for (const auto &row : problem.imageRows) {
        for (const generation::ImageCell &cell : row.showOnProblem)
            addresses.append(cell.img);
    }
    for (const generation::Face &face : problem.faces.showOnProblem)
        addresses.append(face.img);
    return addresses;
}

} // namespace

RenderedWorksheet
renderWorksheet(const QString &key, const generation::Problem &problem, print::NameLanguage names)
{
    RenderedWorksheet out;
    Pictures pictures;
    out.error = decodeAll(pictureAddresses(problem), pictures);
    if (!out.ok())
        return out;

    QBuffer buffer(&out.pdf);
    buffer.open(QIODevice::WriteOnly);
    using Kind = generation::ExerciseKind;
    const std::optional<Kind> kind = generation::exerciseKindOf(key);
    switch (kind.value_or(Kind::RandomCards)) {
    case Kind::RandomNumbers:
        out.error = print::renderDigitDocument(&buffer, false, problem.digits);
        break;
    case Kind::BinaryNumbers:
        out.error = print::renderDigitDocument(&buffer, true, problem.digits);
        break;
    case Kind::SpokenNumbers:
        out.error = print::renderSpokenForm(&buffer, int(problem.digits.size()));
        break;
    case Kind::RandomWords:
        out.error = print::renderWordDocument(&buffer, problem.words);
        break;
    case Kind::FictionalDates:
        out.error = renderDates(&buffer, problem);
        break;
    case Kind::RandomImages:
    case Kind::AbstractImages:
        out.error = renderPictureRows(&buffer, problem, *kind == Kind::AbstractImages, pictures);
        break;
    case Kind::NamesAndFaces:
        out.error = renderFaces(&buffer, problem, names, pictures);
        break;
    case Kind::SpeedCards:
        out.error = print::renderSpeedCardsForm(&buffer);
        break;
    case Kind::RandomCards:
        out.error = print::renderRandomCardsSheet(&buffer);
        break;
    }
    if (!out.ok())
        out.pdf.clear();
    return out;
}

} // namespace lumivo::worksheets
