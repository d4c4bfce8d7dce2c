/*
 * Passes the path as a file URL to the platform opener; refusals arrive later through failed.
 */
#include "fileopener.h"

#include "platform/opener/opener.h"

#include <QUrl>

namespace vaj::data {

bool DesktopFileOpener::open(const QString& path, std::function<void()> failed)
{
    platform::openWithDefaultProgram(QUrl::fromLocalFile(path), std::move(failed));
    return true;
}

} // namespace vaj::data
