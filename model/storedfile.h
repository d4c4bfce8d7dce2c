#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vaj::model {

// What the database holds about the file of one untrashed document, read without building the
// whole document (a rescan compares a tree's thousands of files with these).
struct StoredFile
{
    qulonglong id = 0;
    qulonglong folderId = 0;
    QString fileName;
    QString fileExtension;
    QVariant fileSize;
    QDateTime fileModified;
    QString blobUrl; // the stored text, as fileUrlText gives it
};

} // namespace vaj::model
