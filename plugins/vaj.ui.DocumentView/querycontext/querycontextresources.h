#pragma once

#include <QPixmap>
#include <QString>

namespace vaj::ui {

// Registers the pictures of this library; a static library's resources are only there once
// something asks for them. Cheap to call again.
void initQueryContextResources();

// A picture painted on every row: loaded once, then taken from the application's pixmap cache
// (which lives and dies with the application object, unlike a static QPixmap).
QPixmap cachedPixmap(const QString& resourcePath);

} // namespace vaj::ui
