#pragma once

#include <QPixmap>
#include <QString>

// Pictures carried in the program, addressed by their asset paths ("/images/bg.png").
namespace lumivo::ui {

// ":/images/x.png" for "/images/x.png" or "images/x.png"; resource paths pass unchanged.
QString resourcePath(const QString &assetPath);

// The picture at an asset path, from a small cache; a null pixmap when it is missing or
// unreadable (a missing picture draws nothing).
QPixmap loadPicture(const QString &assetPath);

// The picture scaled smoothly to `size` device pixels, cached; null when missing.
QPixmap scaledPicture(const QString &assetPath, const QSize &size);

} // namespace lumivo::ui
