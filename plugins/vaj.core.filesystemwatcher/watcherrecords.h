#pragma once

#include "model/document.h"
#include "model/parameters.h"
#include "model/storedfile.h"

#include <QFileInfo>
#include <QUrl>

// Small facts about records and files that the folder watcher's writer and its rescans share.
namespace vaj::fswatch::records {

// Writes of the watcher are background writes.
inline const model::Parameters background {};

inline bool isRegularFile(const QFileInfo& file)
{
    return !file.isSymLink() && file.isFile();
}

inline QString localPath(const model::Document& document)
{
    return document.blobUrl().toLocalFile();
}

inline bool sameFolderId(const QVariant& folderId, quint64 id)
{
    return !folderId.isNull() && folderId.toULongLong() == id;
}

inline QString storedPath(const model::StoredFile& file)
{
    return QUrl(file.blobUrl).toLocalFile();
}

} // namespace vaj::fswatch::records
