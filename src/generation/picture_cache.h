#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace lumivo::generation {

// The decoded pictures of one problem, by address, so that a run draws them without a
// further download. Filled on the interface thread while the problem is generated and
// read-only afterwards (shared as std::shared_ptr<const PictureCache>).
class PictureCache
{
public:
    void insert(const QString &address, QImage image);

    // A null image for an address that is not here.
    QImage image(const QString &address) const { return m_images.value(address); }
    bool contains(const QString &address) const { return m_images.contains(address); }
    qsizetype size() const { return m_images.size(); }
    // The bytes of pixel data held.
    qint64 bytes() const { return m_bytes; }

private:
    QHash<QString, QImage> m_images;
    qint64 m_bytes = 0;
};

using SharedPictures = std::shared_ptr<const PictureCache>;

// Carries decoded pictures from the page that generated a problem to the run that shows it,
// whose route state is plain JSON and so can only name them by a token (Problem::pictureSet).
// The shelf keeps a set until the run takes it, or until the set's holder (the generating
// page) is destroyed; a holder keeps one set at a time, a newer one replaces the older. The
// run that took a set owns it from then on: the pictures go when the run goes. Interface
// thread only.
namespace PictureShelf {
QString put(SharedPictures pictures, QObject *holder);
// The set under `token`, now the caller's; nullptr when there is none (taken already, or its
// holder is gone).
SharedPictures take(const QString &token);
// Sets waiting on the shelf.
qsizetype size();
} // namespace PictureShelf

} // namespace lumivo::generation
