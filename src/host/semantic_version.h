#pragma once

// Version texts of the form MAJOR.MINOR.PATCH[-PRE.RELEASE][+BUILD] (Semantic Versioning
// 2.0.0) and their order of precedence. Nothing else is a version: no leading "v", no missing
// parts, no leading zeros in numbers.

#include <QString>
#include <QStringList>

#include <compare>
#include <optional>

namespace lumivo::host {

struct SemanticVersion
{
    quint64 majorNumber = 0;
    quint64 minorNumber = 0;
    quint64 patchNumber = 0;
    QStringList preRelease; // identifiers between "-" and "+", in order
    QStringList build;      // identifiers after "+"; they take no part in the order

    QString toString() const;

    // The same text, build metadata included.
    friend bool operator==(const SemanticVersion &, const SemanticVersion &) = default;
    // Precedence: versions that differ only in build metadata are equivalent, not equal.
    friend std::weak_ordering operator<=>(const SemanticVersion &a, const SemanticVersion &b);
};

struct VersionParse
{
    std::optional<SemanticVersion> version;
    QString error; // one line naming the text and what is wrong with it, when there is no version

    bool ok() const { return version.has_value(); }
};

VersionParse parseSemanticVersion(const QString &text);

} // namespace lumivo::host
