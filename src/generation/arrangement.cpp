#include "arrangement.h"

namespace lumivo::generation {

QList<int> shuffledIndices(qsizetype count, state::RandomSource &random)
{
    QList<int> indices(count);
    for (qsizetype i = 0; i < count; ++i)
        indices[i] = int(i);
    return shuffled(std::move(indices), random);
}

QList<int> drawDigits(int amount, int low, int high, state::RandomSource &random)
{
    QList<int> digits;
    digits.reserve(qMax(amount, 0));
    for (int i = 0; i < amount; ++i)
        digits.append(random.between(low, high));
    return digits;
}

QList<TwoSided<ImageCell>>
arrangeRows(const QStringList &pictures, int rowLength, state::RandomSource &random)
{
    const qsizetype length = qMax(rowLength, 1);
    QList<TwoSided<ImageCell>> rows;
    for (qsizetype start = 0; start < pictures.size(); start += length) {
        QList<ImageCell> cells;
        const qsizetype end = qMin(start + length, pictures.size());
        for (qsizetype i = start; i < end; ++i)
            cells.append({pictures.at(i), int(i - start + 1)});
        rows.append(withShuffledAnswers(std::move(cells), random));
    }
    return rows;
}

QList<int> yearsFor(int count, state::RandomSource &random)
{
    QList<int> years;
    years.reserve(qMax(count, 0));
    while (years.size() < count) {
        const int block = qMin<int>(count - int(years.size()), kDistinctYears);
        const int fromEach = (block + kYearGroups - 1) / kYearGroups;
        QList<int> candidates;
        for (int group = 0; group < kYearGroups; ++group) {
            QList<int> groupYears;
            const int century = 1000 + 100 * group;
            for (int year = century; year < century + kYearsPerGroup; ++year)
                groupYears.append(year);
            candidates.append(shuffled(std::move(groupYears), random).first(fromEach));
        }
        years.append(shuffled(std::move(candidates), random).first(block));
    }
    return years;
}

TwoSided<DatedEvent> dateEvents(const QStringList &events, state::RandomSource &random)
{
    const QList<int> years = yearsFor(int(events.size()), random);
    QList<DatedEvent> dated;
    dated.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i)
        dated.append({QString::number(years.at(i)), events.at(i)});
    return withShuffledAnswers(std::move(dated), random);
}

QStringList drawGivenNames(int count, const QStringList &names, state::RandomSource &random)
{
    QStringList drawn;
    if (names.isEmpty())
        return drawn;
    while (drawn.size() < count) {
        const QStringList block = shuffled(names, random);
        drawn.append(block.first(qMin(block.size(), count - drawn.size())));
    }
    return drawn;
}

TwoSided<Face> buildFaces(const QList<PersonAnswer> &persons,
                          const QString &resourceServer,
                          const QStringList &givenNames,
                          state::RandomSource &random)
{
    const QStringList mnNames = drawGivenNames(int(persons.size()), givenNames, random);
    QList<Face> faces;
    faces.reserve(persons.size());
    for (qsizetype k = 0; k < persons.size(); ++k) {
        const PersonAnswer &person = persons.at(k);
        Face face;
        face.img = pictureAddress(resourceServer, person.imageHandler, kFaceSide, kFaceSide);
        face.firstName = {person.enFirstName, person.mnFirstName, mnNames.value(k)};
        face.lastName = {person.enLastName, person.mnLastName};
        faces.append(face);
    }
    return withShuffledAnswers(std::move(faces), random);
}

} // namespace lumivo::generation
