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

// A file name as the log shows it: valid UTF-8 as it is, every other byte (and control characters
// and backslashes) as \xHH, so that names which are not valid UTF-8 stay apart.
inline QString escapedName(const QByteArray& name)
{
    QString shown;
    for (int i = 0; i < name.size();) {
        const uchar lead = uchar(name.at(i));
        const int length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6       ? 2
            : (lead >> 4) == 0xe       ? 3
            : (lead >> 3) == 0x1e      ? 4
                                       : 0;
        bool valid = length > 0 && i + length <= name.size() && lead >= 0x20 && lead != 0x7f && lead != '\\';
        for (int k = 1; valid && k < length; ++k)
            valid = (uchar(name.at(i + k)) & 0xc0) == 0x80;
        const QString part = valid ? QString::fromUtf8(name.constData() + i, length) : QString();
        if (valid && !part.contains(QChar::ReplacementCharacter)) {
            shown += part;
            i += length;
        } else {
            shown += QStringLiteral("\\x%1").arg(uint(lead), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shown;
}

} // namespace vaj::fswatch::records
