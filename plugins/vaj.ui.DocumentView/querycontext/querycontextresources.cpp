/*
 * Registers this library's compiled-in resources once and serves their pictures through the
 * application pixmap cache, registering before the first load.
 */
#include "plugins/vaj.ui.DocumentView/querycontext/querycontextresources.h"

#include <QPixmapCache>

static void registerQueryContextResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-level helper.
    Q_INIT_RESOURCE(querycontext);
}

namespace vaj::ui {

void initQueryContextResources()
{
    static const bool registered = (registerQueryContextResources(), true);
    Q_UNUSED(registered)
}

QPixmap cachedPixmap(const QString& resourcePath)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(resourcePath, &pixmap)) {
        initQueryContextResources();
        pixmap.load(resourcePath);
        QPixmapCache::insert(resourcePath, pixmap);
    }
    return pixmap;
}

} // namespace vaj::ui
