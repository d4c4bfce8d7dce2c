#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"

#include <QIcon>
#include <QList>
#include <QString>

class QAction;
class QObject;

namespace vaj::ui {

// The desktop's handler of a URL scheme, looked up once: whether there is one, and its icon.
struct UrlProtocolInfo
{
    explicit UrlProtocolInfo(const QString& scheme);

    QIcon icon; // null when there is no handler or its entry names no icon
    bool isRegistered = false;
};

// A menu entry for the main window: "location" names the menu ("menu:<object name>"), "href"
// the URL it navigates to. Registration is the caller's.
QAction* createMenuEntry(QObject* parent, const QString& location, const QString& href, const QString& text);

// Visit Website, Write Email and, when the desktop has a "tel" or "callto" handler, Call Phone,
// each registered as a context action of every page. The values come from other plug-ins' rows,
// so a handler opens only what fits its kind and logs what it refuses through logger.
QList<QAction*> createContextActions(
    QObject* owner, const core::PluginContextPtr& context, const core::logging::LoggerPtr& logger);

} // namespace vaj::ui
