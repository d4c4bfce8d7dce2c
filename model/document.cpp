#include "model/document.h"

#include "model/fileurl.h"
#include "model/record.h"

#include <QFile>
#include <QMetaEnum>

#include <fcntl.h>
#include <sys/stat.h>

namespace vaj::model {

Document::Document(QObject* parent)
    : QObject(parent)
    , m_language(QStringLiteral("und"))
    , m_type(QStringLiteral("unprocessed"))
    , m_lastAccess(QDateTime::currentDateTimeUtc())
{
}

QDateTime fileTimeUtc(const QString& path, bool birth)
{
    struct statx st {};
    const unsigned mask = birth ? STATX_BTIME : STATX_MTIME;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, mask, &st) != 0 || !(st.stx_mask & mask))
        return {};
    const statx_timestamp& time = birth ? st.stx_btime : st.stx_mtime;
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

Document::Document(const QFileInfo& file, QObject* parent)
    : Document(parent)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString path = file.absoluteFilePath();
    m_name = file.completeBaseName();
    m_fileName = file.completeBaseName();
    m_fileExtension = file.suffix();
    // One call for both times and the size.
    struct statx st {};
    const unsigned wanted = STATX_MTIME | STATX_BTIME | STATX_SIZE;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, wanted, &st) != 0)
        st.stx_mask = 0;
    const auto utc = [](const statx_timestamp& time) {
        return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
    };
    if (st.stx_mask & STATX_MTIME)
        m_fileModified = utc(st.stx_mtime);
    // Not every file system records a birth time; the modification time is the closest fact.
    m_fileCreated = (st.stx_mask & STATX_BTIME) ? utc(st.stx_btime) : m_fileModified;
    m_documentDate = m_fileModified;
    m_fileSize = QVariant(qint64((st.stx_mask & STATX_SIZE) ? qint64(st.stx_size) : file.size()));
    m_sourcePath = path;
    m_blobUrl = fileUrl(path);
    m_importDate = now;
    m_downloaded = now;
    m_lastAccess = now;
}

Document::Document(const Document& other)
    : QObject()
{
    copyRecordProperties(other, *this);
}

QString Document::flagName(int value)
{
    const char* key = QMetaEnum::fromType<Flag>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QStringLiteral("none");
}

int Document::flagFromName(const QString& name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Flag>().keyToValue(name.toLatin1().constData(), &ok);
    return ok ? value : 0;
}

} // namespace vaj::model
