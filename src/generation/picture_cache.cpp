#include "picture_cache.h"

#include <QPointer>

namespace lumivo::generation {

void PictureCache::insert(const QString &address, QImage image)
{
    m_bytes -= m_images.value(address).sizeInBytes();
    m_bytes += image.sizeInBytes();
    m_images.insert(address, std::move(image));
}

namespace PictureShelf {

namespace {
struct Slot
{
    SharedPictures pictures;
    QPointer<QObject> holder;
    QMetaObject::Connection watch;
};

QHash<QString, Slot> &shelfSlots()
{
    static QHash<QString, Slot> all;
    return all;
}

void drop(const QString &token)
{
    const Slot slot = shelfSlots().take(token);
    QObject::disconnect(slot.watch);
}
} // namespace

QString put(SharedPictures pictures, QObject *holder)
{
    Q_ASSERT(holder);
    for (auto it = shelfSlots().cbegin(); it != shelfSlots().cend(); ++it) {
        if (it->holder == holder) {
            drop(it.key());
            break;
        }
    }
    // A serial is enough: tokens only need to be unique within one run of the program.
    static quint64 serial = 0;
    const QString token = QStringLiteral("pictures-%1").arg(++serial);
    Slot slot{std::move(pictures), holder, {}};
    slot.watch
        = QObject::connect(holder, &QObject::destroyed, [token] { shelfSlots().remove(token); });
    shelfSlots().insert(token, std::move(slot));
    return token;
}

SharedPictures take(const QString &token)
{
    if (!shelfSlots().contains(token))
        return nullptr;
    SharedPictures pictures = shelfSlots().value(token).pictures;
    drop(token);
    return pictures;
}

qsizetype size()
{
    return shelfSlots().size();
}

} // namespace PictureShelf

} // namespace lumivo::generation
