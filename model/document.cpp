/*
 * Builds Document objects and reads file metadata on Linux through statx. The file constructor
 * first delegates to the default constructor for its defaults, then overwrites names, times, size,
 * paths and access stamps from one statx call, using QFileInfo only as the fallback for the size.
 * fileTimeUtc reads a single timestamp on its own. flagName and flagFromName translate Flag values
 * through the meta-enum data that Q_ENUM provides.
 */
#include "model/document.h"

#include "model/fileurl.h"
#include "model/record.h"

#include <QFile>
#include <QMetaEnum>
#include <fcntl.h>
#include <sys/stat.h>

namespace vaj::model {

// The file constructor delegates here, so a document made from a file also keeps language "und"
// and type "unprocessed"; only its lastAccess is overwritten there.
Document::Document(QObject* parent)
    : QObject(parent)
    , m_language(QStringLiteral("und"))
    , m_type(QStringLiteral("unprocessed"))
    , m_lastAccess(QDateTime::currentDateTimeUtc())
{
}

QDateTime fileTimeUtc(const QString& path, bool birth)
{
    struct statx st
    {
    };
    // Only the one field is requested, and a successful call is not enough: stx_mask must also
    // report that field, or an invalid QDateTime is returned.
    const unsigned mask = birth ? STATX_BTIME : STATX_MTIME;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, mask, &st) != 0 || !(st.stx_mask & mask))
        return {};
    const statx_timestamp& time = birth ? st.stx_btime : st.stx_mtime;
    // Nanoseconds are truncated to milliseconds, not rounded: tv_sec 10 with tv_nsec 999999999
    // gives 10999 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

Document::Document(const QFileInfo& file, QObject* parent)
    : Document(parent)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString path = file.absoluteFilePath();
    // Both names drop only the last suffix: "report.v2.pdf" gives "report.v2", and fileExtension
    // becomes "pdf".
    m_name = file.completeBaseName();
    m_fileName = file.completeBaseName();
    m_fileExtension = file.suffix();
    // One call for both times and the size.
    struct statx st
    {
    };
    const unsigned wanted = STATX_MTIME | STATX_BTIME | STATX_SIZE;
    // On failure the mask is cleared, so every field below takes its fallback and no time from the
    // struct is read.
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, wanted, &st) != 0)
        st.stx_mask = 0;
    const auto utc = [](const statx_timestamp& time) {
        return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
    };
    if (st.stx_mask & STATX_MTIME)
        m_fileModified = utc(st.stx_mtime);
    // Not every file system records a birth time; the modification time is the closest fact.
    m_fileCreated = (st.stx_mask & STATX_BTIME) ? utc(st.stx_btime) : m_fileModified;
    // Without a modification time, this date, fileModified and the birth-time fallback all stay
    // invalid.
    m_documentDate = m_fileModified;
    m_fileSize = QVariant(qint64((st.stx_mask & STATX_SIZE) ? qint64(st.stx_size) : file.size()));
    m_sourcePath = path;
    m_blobUrl = fileUrl(path);
    // One now serves all three stamps, so a freshly read document has equal import, download and
    // last access times.
    m_importDate = now;
    m_downloaded = now;
    m_lastAccess = now;
}

// Member by member: snapshots are taken of every document added, and a copy through the
// properties costs as much as building the document.
Document::Document(const Document& other)
    : QObject()
    , m_id(other.m_id)
    , m_name(other.m_name)
    , m_language(other.m_language)
    , m_fileName(other.m_fileName)
    , m_fileExtension(other.m_fileExtension)
    , m_documentDate(other.m_documentDate)
    , m_importDate(other.m_importDate)
    , m_fileCreated(other.m_fileCreated)
    , m_fileModified(other.m_fileModified)
    , m_fileSize(other.m_fileSize)
    , m_pageCount(other.m_pageCount)
    , m_author(other.m_author)
    , m_type(other.m_type)
    , m_description(other.m_description)
    , m_keloKitStatus(other.m_keloKitStatus)
    , m_hash(other.m_hash)
    , m_trashed(other.m_trashed)
    , m_deletedAt(other.m_deletedAt)
    , m_origin(other.m_origin)
    , m_folderId(other.m_folderId)
    , m_duplicate(other.m_duplicate)
    , m_encrypted(other.m_encrypted)
    , m_downloaded(other.m_downloaded)
    , m_blobUrl(other.m_blobUrl)
    , m_sourcePath(other.m_sourcePath)
    , m_flag(other.m_flag)
    , m_downloadFailed(other.m_downloadFailed)
    , m_lastAccess(other.m_lastAccess)
{
}

QString Document::flagName(int value)
{
    const char* key = QMetaEnum::fromType<Flag>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QStringLiteral("none");
}

int Document::flagFromName(const QString& name)
{
    bool ok = false;
    // Matching goes by the enum's keys, so "none" also gives 0, the same result as an unknown name
    // such as "Green".
    const int value = QMetaEnum::fromType<Flag>().keyToValue(name.toLatin1().constData(), &ok);
    return ok ? value : 0;
}

} // namespace vaj::model
