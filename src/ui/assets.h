#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures carried in the program, addressed by their asset paths ("/images/bg.png").
//
// An interface picture is shipped at the size it is shown, and may have a variant at twice
// that size beside it ("/images/bg@2x.png") for high-density screens and larger windows.
// Drawing asks for a size in device pixels and gets the smallest variant that is at least
// that big, decoded straight to that size; the decoded originals are not kept.
namespace lumivo::ui {

// ":/images/x.png" for "/images/x.png" or "images/x.png"; resource paths pass unchanged.
QString resourcePath(const QString &assetPath);

// The path of the variant at twice the size: "/images/x@2x.png" for "/images/x.png".
QString doubleSizePath(const QString &assetPath);

// The picture's own size (of the plain variant), read from its header without decoding it;
// empty when it is missing.
QSize pictureSize(const QString &assetPath);

// The variant a picture drawn at `size` device pixels is made from: the plain one when it is
// big enough, else the double one if there is one.
QString variantFor(const QString &assetPath, const QSize &size);

// The picture at an asset path, at its own size, from a small cache; a null pixmap when it
// is missing or unreadable (a missing picture draws nothing).
QPixmap loadPicture(const QString &assetPath);

// The picture at `size` device pixels, made from the smallest variant that is big enough,
// cached; null when missing.
QPixmap scaledPicture(const QString &assetPath, const QSize &size);

} // namespace lumivo::ui
