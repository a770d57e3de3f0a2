#include "assets.h"

#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <QSet>

namespace lumivo::ui {

namespace {

constexpr int kPictureCacheBytes = 96 * 1024 * 1024;

QCache<QString, QPixmap> &pictureCache()
{
    static QCache<QString, QPixmap> cache(kPictureCacheBytes);
    return cache;
}

QSet<QString> &missingPictures()
{
    static QSet<QString> missing;
    return missing;
}

int costOf(const QPixmap &pixmap)
{
    return std::max<qint64>(1, qint64(pixmap.width()) * pixmap.height() * 4);
}

} // namespace

QString resourcePath(const QString &assetPath)
{
    if (assetPath.startsWith(QLatin1String(":/")))
        return assetPath;
    if (assetPath.startsWith(QLatin1String("qrc:/")))
        return assetPath.mid(3);
    if (assetPath.startsWith(QLatin1Char('/')))
        return QLatin1Char(':') + assetPath;
    return QLatin1String(":/") + assetPath;
}

QString doubleSizePath(const QString &assetPath)
{
    const qsizetype dot = assetPath.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = assetPath.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return assetPath + QStringLiteral("@2x");
    return assetPath.left(dot) + QStringLiteral("@2x") + assetPath.mid(dot);
}

QSize pictureSize(const QString &assetPath)
{
    if (assetPath.isEmpty())
        return {};
    static QHash<QString, QSize> sizes;
    const QString path = resourcePath(assetPath);
    const auto known = sizes.constFind(path);
    if (known != sizes.cend())
        return *known;
    QImageReader reader(path);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    sizes.insert(path, size);
    return size;
}

QString variantFor(const QString &assetPath, const QSize &size)
{
    const QSize plain = pictureSize(assetPath);
    if (plain.width() >= size.width() && plain.height() >= size.height())
        return assetPath;
    const QString twice = doubleSizePath(assetPath);
    return pictureSize(twice).isEmpty() ? assetPath : twice;
}

QPixmap loadPicture(const QString &assetPath)
{
    if (assetPath.isEmpty())
        return {};
    const QString path = resourcePath(assetPath);
    if (QPixmap *cached = pictureCache().object(path))
        return *cached;
    if (missingPictures().contains(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        missingPictures().insert(path);
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pictureCache().insert(path, new QPixmap(pixmap), costOf(pixmap));
    return pixmap;
}

QPixmap scaledPicture(const QString &assetPath, const QSize &size)
{
    if (size.isEmpty())
        return {};
    const QString key = QStringLiteral("lumivo-picture-%1-%2x%3")
                            .arg(resourcePath(assetPath))
                            .arg(size.width())
                            .arg(size.height());
    QPixmap scaled;
    if (QPixmapCache::find(key, &scaled))
        return scaled;
    if (pictureSize(assetPath).isEmpty())
        return {};
    QImageReader reader(resourcePath(variantFor(assetPath, size)));
    reader.setAutoTransform(true);
    // Palette pictures are scaled in full colour: scaled as they are, their colours come out
    // speckled.
    const QImage::Format stored = reader.imageFormat();
    const bool palette = stored == QImage::Format_Indexed8 || stored == QImage::Format_Mono
                         || stored == QImage::Format_MonoLSB;
    if (reader.size() != size && !palette)
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != size) {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    scaled = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, scaled);
    return scaled;
}

} // namespace lumivo::ui
