#include "worksheet_document.h"

#include "picture_stream.h"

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

#include <algorithm>
#include <functional>

namespace lumivo::worksheets {

namespace {

// Picture numbers by address.
using Pictures = QHash<QString, int>;

QString renderPictureRows(QIODevice *device,
                          const generation::Problem &problem,
                          bool abstract,
                          const Pictures &numbers,
                          print::PictureSource &pictures)
{
    print::PictureRows memorised, answered;
    for (const generation::TwoSided<generation::ImageCell> &row : problem.imageRows) {
        QList<print::PictureEntry> shown, asked;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const generation::ImageCell &cell = row.showOnProblem.at(i);
            shown.append({numbers.value(cell.img, -1), cell.position});
            const generation::ImageCell &answer = row.answerAt(i);
            asked.append({numbers.value(answer.img, -1), answer.position});
        }
        memorised.append(shown);
        answered.append(asked);
    }
    return abstract ? print::renderAbstractImagesDocument(device, memorised, answered, pictures)
                    : print::renderRandomImagesDocument(device, memorised, answered, pictures);
}

print::FaceEntry faceEntry(const generation::Face &face, const Pictures &numbers)
{
    return {numbers.value(face.img, -1),
            face.firstName.en,
            face.lastName.en,
            face.firstName.cyrillic,
            face.lastName.cyrillic,
            face.firstName.mn};
}

QString renderFaces(QIODevice *device,
                    const generation::Problem &problem,
                    print::NameLanguage names,
                    const Pictures &numbers,
                    print::PictureSource &pictures)
{
    QList<print::FaceEntry> memorised, answered;
    for (qsizetype i = 0; i < problem.faces.size(); ++i) {
        memorised.append(faceEntry(problem.faces.showOnProblem.at(i), numbers));
        answered.append(faceEntry(problem.faces.answerAt(i), numbers));
    }
    return print::renderNamesAndFacesDocument(device, memorised, answered, names, pictures);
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

} // namespace

QStringList sheetPictureAddresses(const generation::Problem &problem)
{
    QStringList addresses;
    QSet<QString> seen;
    const auto add = [&](const QString &address) {
        if (!seen.contains(address)) {
            seen.insert(address);
            addresses.append(address);
        }
    };
    for (const auto &row : problem.imageRows) {
        for (const generation::ImageCell &cell : row.showOnProblem)
            add(cell.img);
    }
    for (const generation::Face &face : problem.faces.showOnProblem)
        add(face.img);
    return addresses;
}

RenderedWorksheet
renderWorksheet(const QString &key, const generation::Problem &problem, print::NameLanguage names)
{
    const QStringList addresses = sheetPictureAddresses(problem);
    const QList<QImage> images = QtConcurrent::blockingMapped<QList<QImage>>(
        addresses, std::function([](const QString &address) {
            return decodeSheetPicture(dataAddressBytes(address));
        }));
    if (std::any_of(
            images.begin(), images.end(), [](const QImage &image) { return image.isNull(); }))
        return {{}, QStringLiteral("A picture of the worksheet could not be read.")};
    print::PictureList pictures(images);
    return renderWorksheet(key, problem, names, pictures);
}

RenderedWorksheet renderWorksheet(const QString &key,
                                  const generation::Problem &problem,
                                  print::NameLanguage names,
                                  print::PictureSource &source)
{
    RenderedWorksheet out;
    Pictures pictures;
    const QStringList addresses = sheetPictureAddresses(problem);
    for (qsizetype i = 0; i < addresses.size(); ++i)
        pictures.insert(addresses.at(i), int(i));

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
        out.error
            = renderPictureRows(&buffer, problem, *kind == Kind::AbstractImages, pictures, source);
        break;
    case Kind::NamesAndFaces:
        out.error = renderFaces(&buffer, problem, names, pictures, source);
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
