#pragma once

#include <QDBusConnection>
#include <QUrl>
#include <functional>

namespace vaj::platform {

// Opens a file-manager window with the local file of url selected. Asks the file manager on the
// given bus (org.freedesktop.FileManager1.ShowItems with the file's URI); when none answers, the
// file's folder is opened through xdg-open. The path is handed over as a URI,
// never through a shell, so quotes, ";" and "$()" in names pass unchanged. Returns at once; a
// URL that is not a local file does nothing. When the folder cannot be opened either (no xdg-open,
// no program for folders), failed is called with the folder's path. User-interface thread.
using RevealFailed = std::function<void(const QString& folder)>;
void revealFile(const QUrl& url, const QDBusConnection& bus = QDBusConnection::sessionBus(),
    const RevealFailed& failed = {});

} // namespace vaj::platform
