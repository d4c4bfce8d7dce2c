#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The raster image in the file, upright by its orientation mark and reduced to fit `size` with its
// aspect kept (never enlarged); decoded at reduced scale where the format allows. Null when the
// file cannot be decoded or is too large to decode safely. Safe on any thread.
QImage reducedImage(const QString& path, const QSize& size);
