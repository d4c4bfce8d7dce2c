/*
 * Opens a zip archive read-only with libzip and unpacks named parts into memory, charging every
 * unpacked byte against one budget kept for the object's whole life. open must succeed first;
 * until then contains is false and read fails. read finds a part by name without case and refuses
 * an encrypted one. It reads in chunks up to one byte past the smaller of the remaining budget and
 * the per-part cap, so the bytes actually produced decide whether a part is cut.
 */
#include "ziparchive.h"

#include <QFile>
#include <zip.h>

namespace vaj::dizez {

namespace {

// The buffer grows by this much per read, so memory follows what a part really yields.
constexpr qint64 chunkBytes = 64 * 1024;

// Gives the message for a zip_open error code, copied out before the error struct is finalised.
QString errorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchive::ZipArchive(qint64 budgetBytes, qint64 perPartBytes)
    : m_budget(budgetBytes)
    , m_perPart(perPartBytes)
{
}

ZipArchive::~ZipArchive()
{
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipArchive::open(const QString& path)
{
    int code = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive) {
        m_error = code == ZIP_ER_NOZIP ? QStringLiteral("not a zip archive")
                                       : QStringLiteral("damaged archive: %1").arg(errorText(code));
        return false;
    }
    return true;
}

bool ZipArchive::contains(const QString& name) const
{
    return m_archive && zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

ZipArchive::Part ZipArchive::read(const QString& name)
{
    Part part;
    if (!m_archive) {
        part.error = QStringLiteral("no archive");
        return part;
    }
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        part.error = QStringLiteral("%1 is missing").arg(name);
        return part;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) == 0
        && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        part.error = QStringLiteral("%1 is encrypted").arg(name);
        return part;
    }
    zip_file_t* file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file) {
        part.error
            = QStringLiteral("%1 cannot be read: %2").arg(name, QString::fromUtf8(zip_strerror(m_archive)));
        return part;
    }
    // The declared size may lie: the bytes are counted as they come, and one more than allowed
    // tells that the part goes on.
    const qint64 allowed = qMax<qint64>(0, qMin(m_budget, m_perPart));
    for (;;) {
        // With a budget of 100 and a cap of 1000, allowed is 100, so reading stops at 101 bytes or
        // at the part's end.
        const qint64 wanted = qMin(chunkBytes, allowed + 1 - part.bytes.size());
        if (wanted <= 0)
            break;
        const int at = part.bytes.size();
        part.bytes.resize(at + int(wanted));
        const zip_int64_t got = zip_fread(file, part.bytes.data() + at, zip_uint64_t(wanted));
        if (got < 0) {
            part.error
                = QStringLiteral("%1 is damaged: %2").arg(name, QString::fromUtf8(zip_file_strerror(file)));
            // What was unpacked counts all the same: a damaged part read again and again costs too.
            m_budget -= part.bytes.size();
            part.bytes.clear();
            zip_fclose(file);
            return part;
        }
        part.bytes.resize(at + int(got));
        if (got == 0)
            break;
    }
    zip_fclose(file);
    // A byte past allowed shows the part goes on: only allowed bytes are kept.
    if (part.bytes.size() > allowed) {
        part.bytes.truncate(int(allowed));
        part.cut = true;
    }
    // Only kept bytes are charged. With the budget at 0, allowed is 0: a later non-empty part
    // reads one byte and comes back ok, cut and empty.
    m_budget -= part.bytes.size();
    part.ok = true;
    return part;
}

} // namespace vaj::dizez
