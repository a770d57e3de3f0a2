#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

namespace lumivo::ui {

// Pictures that live at a web address (an account's own avatar). Only http and https
// addresses are fetched; `done` gets the picture, or a null one when it could not be had,
// unless `context` is gone by then. One network access serves every fetch.
void fetchRemotePicture(const QString &address, QObject *context, std::function<void(QPixmap)> done);

bool isFetchableAddress(const QString &address);

} // namespace lumivo::ui
