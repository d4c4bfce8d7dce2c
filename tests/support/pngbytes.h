#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace test {

// A PNG picture of one colour, as a server would send it.
inline QByteArray pngBytes(int width, int height, const QColor& colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace test
