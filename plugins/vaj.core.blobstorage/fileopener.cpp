#include "fileopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace vaj::data {

bool DesktopFileOpener::open(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace vaj::data
