#include "imagethumbnail.h"

#include <QImageReader>

namespace {

// Beyond this a full decode would take gigabytes; such files get their type icon instead.
constexpr qint64 MaxPixels = 200LL * 1000 * 1000;

bool exceeds(const QSize& image, const QSize& box)
{
    return image.width() > box.width() || image.height() > box.height();
}

} // namespace

QImage reducedImage(const QString& path, const QSize& size)
{
    if (size.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (qint64(stored.width()) * stored.height() > MaxPixels)
            return {};
        // The scaled size applies before the image is turned upright.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = turned ? stored.transposed() : stored;
        if (exceeds(upright, size)) {
            const QSize target = upright.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? target.transposed() : target);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (exceeds(image.size(), size))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
