/*
 * Parses and orders semantic version texts. parseSemanticVersion cuts off the build after the
 * first "+", then the pre-release after the first "-" of the rest. It checks those identifiers
 * with identifierProblem and the three core numbers with corePart, and the first problem found
 * becomes the error. operator<=> compares the core numbers, then whether a pre-release exists,
 * then the identifiers pair by pair with compareIdentifiers, then their count. toString joins the
 * parts back into text.
 */
#include "semantic_version.h"

#include <algorithm>
#include <tuple>

namespace lumivo::host {

namespace {

// Only ASCII passes, so accented letters are refused.
bool isIdentifierCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
           || c == u'-';
}

bool isNumeric(const QString &identifier)
{
    return !identifier.isEmpty() && std::all_of(identifier.begin(), identifier.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
}

// Why a dot-separated list of identifiers is not one (empty when it is). Numbers with leading
// zeros are refused where they take part in the order.
QString identifierProblem(const QStringList &identifiers, const QString &what, bool numbersOrdered)
{
    // The first bad identifier is the one reported. Build identifiers skip the zero rule: "+007"
    // passes, "-007" is refused.
    for (const QString &identifier : identifiers) {
        if (identifier.isEmpty())
            return QStringLiteral("an empty %1 identifier").arg(what);
        if (!std::all_of(identifier.begin(), identifier.end(), isIdentifierCharacter))
            return QStringLiteral("the %1 identifier \"%2\" has characters other than "
                                  "0-9, A-Z, a-z and \"-\"")
                .arg(what, identifier);
        if (numbersOrdered && isNumeric(identifier) && identifier.size() > 1
            && identifier.front() == u'0')
            return QStringLiteral("the %1 identifier \"%2\" has a leading zero")
                .arg(what, identifier);
    }
    return {};
}

// A part of MAJOR.MINOR.PATCH: digits, no leading zero, within 64 bits.
std::optional<quint64> corePart(const QString &text, QString *problem, const char *name)
{
    // Signs, spaces and empty text never reach toULongLong.
    if (!isNumeric(text)) {
        *problem = QStringLiteral("%1 \"%2\" is not a number").arg(QLatin1String(name), text);
        return std::nullopt;
    }
    if (text.size() > 1 && text.front() == u'0') {
        *problem = QStringLiteral("%1 \"%2\" has a leading zero").arg(QLatin1String(name), text);
        return std::nullopt;
    }
    bool fits = false;
    const quint64 value = text.toULongLong(&fits);
    // 18446744073709551616 is one past the quint64 maximum and is refused here.
    if (!fits) {
        *problem = QStringLiteral("%1 \"%2\" is too large").arg(QLatin1String(name), text);
        return std::nullopt;
    }
    return value;
}

// Numeric identifiers have no leading zeros, so the longer one is the larger.
std::weak_ordering compareNumeric(const QString &a, const QString &b)
{
    // "10" is greater than "9" by length, where a plain text comparison would put it first.
    if (a.size() != b.size())
        return a.size() <=> b.size();
    return QString::compare(a, b) <=> 0;
}

std::weak_ordering compareIdentifiers(const QString &a, const QString &b)
{
    const bool aNumeric = isNumeric(a);
    const bool bNumeric = isNumeric(b);
    if (aNumeric && bNumeric)
        return compareNumeric(a, b);
    // A numeric identifier sorts before an alphanumeric one: "1" < "alpha".
    if (aNumeric != bNumeric)
        return aNumeric ? std::weak_ordering::less : std::weak_ordering::greater;
    // Identifiers are ASCII, so comparing UTF-16 code units is comparing ASCII codes.
    return QString::compare(a, b, Qt::CaseSensitive) <=> 0;
}

} // namespace

QString SemanticVersion::toString() const
{
    QString text = QString::number(majorNumber) % u'.' % QString::number(minorNumber) % u'.'
                   % QString::number(patchNumber);
    // Empty lists add nothing: {1,2,3,["rc","1"],["b5"]} gives "1.2.3-rc.1+b5".
    if (!preRelease.isEmpty())
        text += u'-' % preRelease.join(u'.');
    if (!build.isEmpty())
        text += u'+' % build.join(u'.');
    return text;
}

std::weak_ordering operator<=>(const SemanticVersion &a, const SemanticVersion &b)
{
    // The core compares as a tuple: 1.10.0 > 1.9.9.
    if (const auto order = std::tie(a.majorNumber, a.minorNumber, a.patchNumber)
                           <=> std::tie(b.majorNumber, b.minorNumber, b.patchNumber);
        order != 0)
        return order;
    // A pre-release comes before its release.
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return a.preRelease.isEmpty() <=> b.preRelease.isEmpty();
    // At this point both have a pre-release. "alpha.1" < "alpha.beta" is settled in this loop.
    const qsizetype common = std::min(a.preRelease.size(), b.preRelease.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const auto order = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i));
            order != 0)
            return order;
    }
    // A shorter list that is a prefix of the other comes first: 1.0.0-alpha < 1.0.0-alpha.1. Build
    // is never compared, so 1.0.0+a and 1.0.0+b are equivalent but not ==.
    return a.preRelease.size() <=> b.preRelease.size();
}

VersionParse parseSemanticVersion(const QString &text)
{
    const auto refuse = [&text](const QString &problem) {
        return VersionParse{std::nullopt,
                            QStringLiteral("\"%1\" is not a semantic version "
                                           "(MAJOR.MINOR.PATCH[-PRE][+BUILD]): %2")
                                .arg(text, problem)};
    };
    // Empty input gets its own message, since quoting it would show nothing.
    if (text.isEmpty())
        return {std::nullopt, QStringLiteral("The version is empty")};
    // Only a leading v or V gets this hint. Other stray characters fail in the later checks.
    if (text.startsWith(u'v') || text.startsWith(u'V'))
        return refuse(QStringLiteral("write it without the leading \"%1\"").arg(text.front()));

    QString rest = text;
    SemanticVersion version;
    // A later "+" ends up inside a build identifier and is refused: "1.0.0+a+b" gives ["a+b"].
    if (const qsizetype plus = rest.indexOf(u'+'); plus >= 0) {
        // "1.0.0+" gives [""], an empty build identifier.
        version.build = rest.mid(plus + 1).split(u'.');
        rest.truncate(plus);
        if (const QString problem
            = identifierProblem(version.build, QStringLiteral("build"), false);
            !problem.isEmpty())
            return refuse(problem);
    }
    // The core has no "-", so the first one starts the pre-release.
    if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
        // The build is already cut off, so "1.0.0+x-y" has no pre-release. A later "-" stays in
        // the identifier: "1.0.0-rc-1" gives ["rc-1"].
        version.preRelease = rest.mid(dash + 1).split(u'.');
        rest.truncate(dash);
        if (const QString problem
            = identifierProblem(version.preRelease, QStringLiteral("pre-release"), true);
            !problem.isEmpty())
            return refuse(problem);
    }

    const QStringList core = rest.split(u'.');
    if (core.size() != 3)
        return refuse(QStringLiteral("it needs exactly three numbers MAJOR.MINOR.PATCH"));
    QString problem;
    const auto majorNumber = corePart(core.at(0), &problem, "MAJOR");
    // Each part is tried only after the one before it succeeds, so problem keeps the first
    // failure.
    const auto minorNumber = majorNumber ? corePart(core.at(1), &problem, "MINOR") : std::nullopt;
    const auto patchNumber = minorNumber ? corePart(core.at(2), &problem, "PATCH") : std::nullopt;
    // A value in patchNumber means all three parts parsed.
    if (!patchNumber)
        return refuse(problem);
    version.majorNumber = *majorNumber;
    version.minorNumber = *minorNumber;
    version.patchNumber = *patchNumber;
    // The error stays empty on success.
    return {version, {}};
}

} // namespace lumivo::host
