#include "reconciler.h"

#include "folderwriter.h"
#include "model/domainmodel.h"
#include "model/fileurl.h"
#include "vajfolderwatcher.h"
#include "watcherrecords.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

namespace vaj::fswatch {

using model::FolderPtr;
using namespace records;

namespace {

QString documentKey(const QString& fileName, const QString& extension)
{
    return fileName + QLatin1Char('\x1f') + extension;
}

// Whether a name stands in a file URL as it is.
bool isPlainName(const QString& name)
{
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                || u == '-' || u == '_'))
            return false;
    }
    return true;
}

// Whether the document's stored URL is that of the file name in the folder whose URL with a
// trailing "/" is folderUrl; most names need no URL of their own to tell.
bool isStoredAt(
    const model::StoredFile& file, const QString& folderUrl, const QString& name, const QString& filePath)
{
    if (file.blobUrl.size() == folderUrl.size() + name.size() && file.blobUrl.startsWith(folderUrl)
        && file.blobUrl.endsWith(name) && isPlainName(name))
        return true;
    return file.blobUrl == model::fileUrlText(filePath) || storedPath(file) == filePath;
}

// Whether the entry may be read, as access(R_OK) tells; the mode answers for the owner without
// a call.
bool isReadable(int dirFd, const char* name, uid_t owner, mode_t mode)
{
    static const uid_t user = ::getuid();
    if (owner == user && (mode & S_IRUSR))
        return true;
    return ::faccessat(dirFd, name, R_OK, 0) == 0;
}

qint64 milliseconds(const statx_timestamp& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

std::atomic<ListingProbe> listingProbe { nullptr };

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The clock that stamps changes of files, read now, and its step.
qint64 stampClockNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

qint64 stampClockStepNs()
{
    static const qint64 step = [] {
        timespec resolution {};
        return ::clock_getres(CLOCK_REALTIME_COARSE, &resolution) == 0 ? nanoseconds(resolution)
                                                                       : qint64(10000000);
    }();
    return step;
}

// Whether the folder's times, taken before and after it was read, show every change made while
// it was read: they differ, or they would have. A change within the clock step of the last one
// before the reading began may leave the times as they were.
// A folder stamped ahead of this clock (a share whose server's clock runs ahead) is judged by its
// times alone.
bool isListingSettled(const struct stat& before, const struct stat& after, qint64 readFromNs)
{
    if (nanoseconds(before.st_ctim) != nanoseconds(after.st_ctim)
        || nanoseconds(before.st_mtim) != nanoseconds(after.st_mtim))
        return false;
    const qint64 changed = nanoseconds(before.st_ctim);
    const qint64 step = stampClockStepNs();
    return changed + step < readFromNs || changed > readFromNs + step;
}

} // namespace

void setListingProbe(ListingProbe probe)
{
    listingProbe.store(probe);
}

// The names that a list of name filters lets through, matched as QDir matches them: wildcards,
// case ignored, the whole name; no filters let every name through. Plain "*.ext" patterns, nearly
// all of them, are compared as endings.
class NameMatcher
{
public:
    explicit NameMatcher(const QStringList& patterns)
        : m_all(patterns.isEmpty())
    {
        const QRegularExpression plainEnding(QStringLiteral("^\\*[^*?\\[]*$"));
        for (const QString& pattern : patterns) {
            if (plainEnding.match(pattern).hasMatch())
                m_endings.append(pattern.mid(1));
            else
                m_patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                    QRegularExpression::CaseInsensitiveOption));
        }
    }

    bool matches(const QString& name) const
    {
        if (m_all)
            return true;
        for (const QString& ending : m_endings) {
            if (name.endsWith(ending, Qt::CaseInsensitive))
                return true;
        }
        for (const QRegularExpression& pattern : m_patterns) {
            if (pattern.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    bool m_all;
    QStringList m_endings;
    QVector<QRegularExpression> m_patterns;
};

bool FolderListing::read(const QString& folderPath, const NameMatcher& filter)
{
    m_dir = ::opendir(QFile::encodeName(folderPath).constData());
    if (!m_dir)
        return false;
    const int fd = ::dirfd(m_dir);
    struct stat before
    {
    };
    const bool stamped = ::fstat(fd, &before) == 0;
    const qint64 readFrom = stampClockNs();
    const ListingProbe probe = listingProbe.load();
    while (const dirent* entry = ::readdir(m_dir)) {
        // Links, pipes, sockets and devices need no stat; file systems that do not tell the
        // type (DT_UNKNOWN) are asked.
        const unsigned char type = entry->d_type;
        if (entry->d_name[0] == '.' || (type != DT_REG && type != DT_DIR && type != DT_UNKNOWN))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (type == DT_REG && !filter.matches(name))
            continue;
        if (name.contains(QChar::ReplacementCharacter) && QFile::encodeName(name) != entry->d_name) {
            unstorable.append(escapedName(QByteArray(entry->d_name)));
            continue;
        }
        if (probe)
            probe(folderPath, name);
        // The birth time too, so a new file's document needs no second look at the file.
        struct statx st
        {
        };
        if (::statx(fd, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
            continue;
        if (S_ISDIR(st.stx_mode)) {
            if (isReadable(fd, entry->d_name, st.stx_uid, st.stx_mode))
                folders.append(name);
            else
                unreadableFolders.append(name);
        } else if (S_ISREG(st.stx_mode) && (type == DT_REG || filter.matches(name))) {
            if (isReadable(fd, entry->d_name, st.stx_uid, st.stx_mode)) {
                const qint64 modified = milliseconds(st.stx_mtime);
                files.append({ name, QByteArray(entry->d_name), qint64(st.stx_size), modified,
                    (st.stx_mask & STATX_BTIME) ? milliseconds(st.stx_btime) : modified,
                    quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino) });
            } else {
                unreadableFiles.append(name);
            }
        }
    }
    struct stat after
    {
    };
    changedWhileRead = !stamped || ::fstat(fd, &after) != 0 || !isListingSettled(before, after, readFrom);
    return true;
}

void FolderListing::close()
{
    if (m_dir)
        ::closedir(m_dir);
    m_dir = nullptr;
}

int FolderListing::fd() const
{
    return m_dir ? ::dirfd(m_dir) : -1;
}

// What one rescan of a tree carries from folder to folder.
struct Reconciler::ScanState
{
    explicit ScanState(FolderWriter& writer)
        : added(writer, true)
    {
    }
    std::shared_ptr<NameMatcher> filter; // the name filters when the scan started
    // The scan's new documents, written in batches beside the walk.
    FolderWriter::NewDocuments added;
    // Documents and folders the walk did not find, deleted once it has ended: a file or folder
    // moved to a folder walked later, or renamed over another document's file, takes its record
    // there first.
    QVector<Change> notEncountered;
};

Reconciler::Reconciler(FolderWriter& writer)
    : m_writer(writer)
{
}

void Reconciler::scan(const QString& folderPath, const tasks::CancellationToken& token)
{
    const auto forget = qScopeGuard([this] {
        m_writer.m_freshFolders.clear();
        m_writer.m_outdatedListings.clear();
        m_writer.m_replacedInScan.clear();
        m_writer.m_namedInScan.clear();
    });
    ScanState state(m_writer);
    scanFolder(folderPath, {}, token, state);
    token.throwIfCanceled();
    m_writer.settleNamedFiles(state.added);
    write(state.notEncountered, state);
    m_writer.trashReplacedDocuments();
    state.added.finish();
}

void Reconciler::write(QVector<Change>& changes, ScanState& state)
{
    if (!changes.isEmpty())
        m_writer.writeScanned(changes, state.added);
    changes.clear();
}

void Reconciler::scanFolder(
    const QString& folderPath, FolderPtr folder, const tasks::CancellationToken& token, ScanState& state)
{
    if (m_writer.stopped())
        return;
    VAJ_LOG(m_writer.m_logger, Debug) << "Scanning directory for changes: " + folderPath;
    if (m_writer.isIgnored(folderPath))
        return;
    if (!state.filter)
        state.filter = std::make_shared<NameMatcher>(nameFilterPatterns(m_writer.m_nameFilters));
    FolderListing listing;
    if (!listing.read(folderPath, *state.filter)) {
        // The root gone is no deletion: its location waits for it to come back.
        if (folderPath == m_writer.m_root) {
            VAJ_LOG(m_writer.m_logger, Debug)
                << "The watched folder cannot be read, nothing changed: " + folderPath;
            return;
        }
        // Gone since its parent was listed (renamed, moved or deleted): its rename's own change,
        // or a rescan of the parent, decides; a deletion now would take its records on the way.
        const QString parent = QFileInfo(folderPath).path();
        VAJ_LOG(m_writer.m_logger, Debug)
            << "Gone since its folder was listed, rescanning that: " + folderPath;
        m_writer.m_outdatedListings.insert(parent);
        m_writer.enqueue({ Change::Overflow, parent, {} });
        return;
    }
    m_writer.reportLeftOut(folderPath, listing);
    // Its deletions wait for a rescan of the folder, which is queued when there are any.
    if (listing.changedWhileRead) {
        m_writer.m_outdatedListings.insert(folderPath);
        if (m_writer.m_unsettledListings.size() > 1000)
            m_writer.m_unsettledListings.clear();
        FolderWriter::UnsettledListings& unsettled = m_writer.m_unsettledListings[folderPath];
        if (unsettled.count++ == 0)
            unsettled.since.start();
    } else {
        m_writer.m_unsettledListings.remove(folderPath);
    }
    token.throwIfCanceled();
    if (!folder) {
        folder = m_writer.m_model->getFolderByFullPath(folderPath);
        if (!folder || folder->deleted()) {
            Change created { Change::Created, folderPath, {} };
            created.scanned = created.isFolder = true;
            QVector<Change> changes { created };
            write(changes, state);
            folder = m_writer.m_model->getFolderByFullPath(folderPath);
            if (!folder || folder->deleted())
                return;
        }
    }
    token.throwIfCanceled();
    const bool fresh = m_writer.m_freshFolders.remove(folder->id());
    compareFiles(folder, folderPath, fresh, listing, token, state);
    listing.close(); // not held open while the folders below are scanned
    const QHash<QString, FolderPtr> subFolders
        = compareFolders(folder, folderPath, fresh, listing, token, state);
    // Hidden folders are not listed and symbolic links are not followed (a link loop would
    // never end).
    for (const QString& name : qAsConst(listing.folders)) {
        token.throwIfCanceled();
        scanFolder(folderPath + QLatin1Char('/') + name, subFolders.value(name), token, state);
    }
}

void Reconciler::compareFiles(const FolderPtr& folder, const QString& folderPath, bool fresh,
    const FolderListing& listing, const tasks::CancellationToken& token, ScanState& state)
{
    VAJ_LOG(m_writer.m_logger, Debug) << "Comparing documents in " + folderPath + " with database";
    // One folder's documents at a time: a large tree's would all be held at once.
    const QList<model::StoredFile> documents
        = fresh ? QList<model::StoredFile>() : m_writer.m_model->getStoredFilesInFolder(folder->id(), false);
    QHash<QString, const model::StoredFile*> byName;
    byName.reserve(documents.size());
    // Records beyond the first of one name (left by earlier runs): the file's mark picks among
    // them, and those left are not encountered.
    QMultiHash<QString, const model::StoredFile*> twins;
    for (const model::StoredFile& document : documents) {
        const QString key = documentKey(document.fileName, document.fileExtension);
        if (byName.contains(key))
            twins.insert(key, &document);
        else
            byName.insert(key, &document);
    }
    QSet<quint64> matched;
    const QString prefix = folderPath + QLatin1Char('/');
    const QString folderUrl = model::fileUrlText(prefix);
    // Written a part at a time, so a folder of many new files is not held as changes at once.
    constexpr int changesPerWrite = 1024;
    QVector<Change> changes;
    for (const FolderListing::File& file : listing.files) {
        token.throwIfCanceled();
        const QString filePath = prefix + file.name;
        // As QFileInfo splits it: the suffix follows the last dot.
        const int dot = file.name.lastIndexOf(QLatin1Char('.'));
        const QString baseName = dot < 0 ? file.name : file.name.left(dot);
        const QString suffix = dot < 0 ? QString() : file.name.mid(dot + 1);
        const QString key = documentKey(baseName, suffix);
        const model::StoredFile* record = byName.value(key);
        if (record && twins.contains(key)) {
            const quint64 mark
                = m_writer.m_identity->readIdAt(listing.fd(), file.encodedName.constData(), filePath);
            for (const model::StoredFile* twin : twins.values(key)) {
                if (twin->id == mark)
                    record = twin;
            }
        }
        if (record && !matched.contains(record->id)) {
            matched.insert(record->id);
            // Unchanged files cost nothing: the times compare as the stat gave them, in UTC. A mark
            // other than the record's (lost, or a copy's) is a change too.
            const bool unchanged = record->folderId == folder->id() && record->fileSize == QVariant(file.size)
                && record->fileModified.isValid()
                && record->fileModified.toMSecsSinceEpoch() == file.modifiedMs
                && isStoredAt(*record, folderUrl, file.name, filePath)
                && m_writer.m_identity->readIdAt(listing.fd(), file.encodedName.constData(), filePath)
                    == record->id;
            if (unchanged)
                continue;
            Change modified { Change::Modified, filePath, {} };
            modified.scanned = true;
            modified.recordId = record->id;
            changes.append(modified);
        } else {
            Change created { Change::Created, filePath, {} };
            created.scanned = true;
            created.recordId = folder->id();
            created.size = file.size;
            created.modifiedMs = file.modifiedMs;
            created.createdMs = file.createdMs;
            created.device = file.device;
            created.inode = file.inode;
            changes.append(created);
        }
        if (changes.size() >= changesPerWrite)
            write(changes, state);
    }
    write(changes, state);
    for (const model::StoredFile& document : documents) {
        if (matched.contains(document.id))
            continue;
        Change deleted { Change::Deleted, storedPath(document), {} };
        deleted.scanned = true;
        deleted.recordId = document.id;
        state.notEncountered.append(deleted);
    }
}

QHash<QString, FolderPtr> Reconciler::compareFolders(const FolderPtr& folder, const QString& folderPath,
    bool fresh, const FolderListing& listing, const tasks::CancellationToken& token, ScanState& state)
{
    const auto subFoldersByName = [&] {
        QHash<QString, FolderPtr> byName;
        for (const FolderPtr& sub : m_writer.m_model->getSubFolders(*folder)) {
            if (!sub->deleted())
                byName.insert(sub->name(), sub);
        }
        return byName;
    };
    QHash<QString, FolderPtr> byName = fresh ? QHash<QString, FolderPtr>() : subFoldersByName();
    QSet<quint64> matched;
    QVector<Change> changes;
    for (const QString& name : listing.folders) {
        token.throwIfCanceled();
        const QString entry = folderPath + QLatin1Char('/') + name;
        const FolderPtr record = byName.value(name);
        Change change { Change::Created, entry, {} };
        change.scanned = change.isFolder = true;
        change.recordId = folder->id();
        if (record) {
            matched.insert(record->id());
            if (m_writer.m_identity->readId(entry) == record->id())
                continue;
            change.kind = Change::Modified; // its mark was lost or is a copy's
            change.recordId = record->id();
        }
        changes.append(change);
    }
    for (const FolderPtr& sub : qAsConst(byName)) {
        if (matched.contains(sub->id()))
            continue;
        Change deleted { Change::Deleted, sub->fullPath(), {} };
        deleted.scanned = deleted.isFolder = true;
        deleted.recordId = sub->id();
        state.notEncountered.append(deleted);
    }
    if (changes.isEmpty())
        return byName;
    write(changes, state);
    return subFoldersByName();
}

} // namespace vaj::fswatch
