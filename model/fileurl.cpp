/*
 * Builds a local file's URL and its text form through QUrl::fromLocalFile.
 */
#include "model/fileurl.h"

namespace vaj::model {

QUrl fileUrl(const QString& absolutePath)
{
    return QUrl::fromLocalFile(absolutePath);
}

QString fileUrlText(const QString& absolutePath)
{
    return fileUrl(absolutePath).toString();
}

} // namespace vaj::model
