#pragma once

#include "scheme_link.h"

#include <QString>

// Makes links of the program's own scheme open the program, for the current user only (no
// administrator rights): on Linux a desktop entry in the user's applications folder that
// handles the scheme, set as the scheme's default handler in the user's mimeapps.list, with
// the program's icon in the user's icon theme folder.
namespace lumivo::host {

// The desktop entry's text for the program at `programPath`.
QString desktopEntryText(const QString &programPath);

// `mimeapps` (a mimeapps.list's text, possibly empty) with `handler` as the default
// application for `mimeType`; every other line is kept as it was.
QString
withDefaultHandler(const QString &mimeapps, const QString &mimeType, const QString &handler);

struct RegistrationPlaces
{
    QString applicationsDir; // where desktop entries go, e.g. ~/.local/share/applications
    QString mimeappsPath;    // the user's mimeapps.list, e.g. ~/.config/mimeapps.list
    QString iconThemeDir;    // e.g. ~/.local/share/icons/hicolor; empty: no icons
};

// The places of the current user, after the XDG base directory variables.
RegistrationPlaces userRegistrationPlaces();

// Registers the running program the way its system wants (see below for Linux; on Windows the
// current user's software classes). Returns an empty text on success, otherwise what failed.
QString registerLinkSchemeForUser();

// Writes the desktop entry, the default handler and the icons (each file written whole or not
// at all, and only when it changes). Returns an empty text on success, otherwise what failed,
// for the log.
QString registerLinkScheme(const QString &programPath, const RegistrationPlaces &places);

} // namespace lumivo::host
