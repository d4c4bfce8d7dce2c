#pragma once

#include <QString>
#include <QUrl>

namespace vaj::model {

// The URL of a local file as documents store it: "file://" followed by the absolute path.
QUrl fileUrl(const QString& absolutePath);
// The stored text of fileUrl(absolutePath), the form that blob URLs are compared in.
QString fileUrlText(const QString& absolutePath);

} // namespace vaj::model
