#include "reconciler.h"

#include "model/domainmodel.h"
#include "model/fileurl.h"
#include "vajfolderwatcher.h"
#include "watcherrecords.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vaj::fswatch {

using model::DocumentPtr;
using model::FolderPtr;
using namespace records;

namespace {

// New documents of a rescan are added in batches of this many: large enough that the
// transactions' fixed costs vanish, small enough that the walk and the adding soon run side by
// side; a multiple of the rows of the statements kept for adding many rows.
constexpr int addBatchSize = 1024;
constexpr int firstAddBatchSize = 256;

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

} // namespace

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
            unstorable.append(name);
            continue;
        }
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
                    (st.stx_mask & STATX_BTIME) ? milliseconds(st.stx_btime) : modified });
            } else {
                unreadableFiles.append(name);
            }
        }
    }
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

Reconciler::Reconciler(VajFolderWatcher& watcher)
    : m_watcher(watcher)
{
}

void Reconciler::scan(const QString& folderPath, const tasks::CancellationToken& token)
{
    ScanState state;
    {
        state.folderPathChanges = m_watcher.m_folderPathChanges.load();
        QStringList recorded;
        if (m_watcher.m_model->getFolderPathsBelow(folderPath, recorded)) {
            state.recordedPaths = QSet<QString>(recorded.cbegin(), recorded.cend());
            state.pathsRecorded = true;
        }
    }
    scanFolder(folderPath, token, state);
    addNewDocuments(state, true);
}

void Reconciler::scanFolder(
    const QString& folderPath, const tasks::CancellationToken& token, ScanState& state)
{
    if (m_watcher.m_stopping)
        return;
    VAJ_LOG(m_watcher.m_logger, Debug) << "Scanning directory for changes: " + folderPath;
    if (m_watcher.isIgnored(folderPath))
        return;
    if (!state.filter)
        state.filter = std::make_shared<NameMatcher>(nameFilterPatterns(m_watcher.m_nameFilters));
    FolderListing listing;
    FolderPtr folder = state.madeFolders.take(folderPath);
    if (!listing.read(folderPath, *state.filter)) {
        if (folder)
            m_watcher.deleteFolderNow(folder->id()); // gone since its parent was listed
        m_watcher.noteVanishedFolder(folderPath);
        return;
    }
    m_watcher.reportLeftOut(folderPath, listing);
    token.throwIfCanceled();
    bool created = !folder.isNull();
    if (created) {
        // Its record was added with its parent's other new sub-folders.
        compareDocuments(folder, folderPath, {}, listing, token, state);
    } else {
        // Below the scan's top, a path without a record when the scan started still has none
        // while no other record was added or moved since: the lookup, which would wait for the
        // batches being written, is left out.
        const bool ownChangesOnly = m_watcher.m_folderPathChanges.load() == state.folderPathChanges;
        const bool unrecorded = state.parent && state.pathsRecorded && ownChangesOnly
            && !state.recordedPaths.contains(folderPath);
        folder = unrecorded ? FolderPtr() : m_watcher.m_model->getFolderByFullPath(folderPath);
        token.throwIfCanceled();
        if (folder) {
            if (folder->deleted()) {
                m_watcher.m_model->restoreFolder(folder->id(), folderPath == m_watcher.path() ? 1 : 0);
                folder->setDeleted(false);
            }
        } else {
            VAJ_LOG(m_watcher.m_logger, Debug) << "Folder previously unknown, adding to the database";
            token.throwIfCanceled();
            // The parent is the folder this scan came from, unless it starts here.
            folder = state.parent ? m_watcher.addFolderRecord(folderPath, &created, &state.parent)
                                  : m_watcher.addFolderRecord(folderPath, &created);
            // The scan's own addition at a path it looked at once.
            if (ownChangesOnly)
                state.folderPathChanges = m_watcher.m_folderPathChanges.load();
            if (!folder)
                return;
        }
        token.throwIfCanceled();
        // One folder's documents at a time: a large tree's would all be held at once.
        const QList<model::StoredFile> documents = created
            ? QList<model::StoredFile>()
            : m_watcher.m_model->getStoredFilesInFolder(folder->id(), false);
        compareDocuments(folder, folderPath, documents, listing, token, state);
    }
    listing.close(); // not held open while the folders below are scanned
    token.throwIfCanceled();
    if (created)
        addSubFolderRecords(folder, folderPath, listing.folders, state);
    QHash<QString, FolderPtr> byName;
    QHash<quint64, FolderPtr> byId;
    // A row made just now has no sub-folders yet.
    for (const FolderPtr& sub : created ? QList<FolderPtr>() : m_watcher.m_model->getSubFolders(*folder)) {
        byName.insert(sub->name(), sub);
        byId.insert(sub->id(), sub);
    }
    QSet<quint64> seen;
    // Hidden folders are not listed and symbolic links are not followed (a link loop would
    // never end).
    for (const QString& name : qAsConst(listing.folders)) {
        const QString entry = folderPath + QLatin1Char('/') + name;
        // A record added just now for an unmarked folder is its match.
        if (!state.madeFolders.contains(entry)) {
            const quint64 id = m_watcher.m_identity->readId(entry);
            FolderPtr match;
            FolderPtr sameId = id ? byId.value(id) : FolderPtr();
            FolderPtr sameName = byName.value(name);
            if (sameId && seen.contains(sameId->id()))
                sameId.clear();
            if (sameName && seen.contains(sameName->id()))
                sameName.clear();
            if (sameId && sameId == sameName) {
                match = sameId;
            } else if (sameId) {
                // Its mark under another name: renamed while not watched, unless the original is
                // still there (a copy).
                if (!QFileInfo(sameId->fullPath()).isDir()) {
                    m_watcher.renameFolderTo(*sameId, entry);
                    match = sameId;
                } else {
                    m_watcher.m_identity->removeIds(entry);
                    match = sameName;
                }
            } else if (sameName) {
                match = sameName;
                if (id != sameName->id())
                    m_watcher.m_identity->writeId(entry, sameName->id());
            } else if (id != 0) {
                const FolderPtr known = m_watcher.m_model->getFolderById(id);
                if (known && !known->deleted() && QFileInfo(known->fullPath()).isDir())
                    m_watcher.m_identity->removeIds(entry); // a copy of a folder elsewhere
                else if (known)
                    m_watcher.renameFolderTo(*known, entry); // moved here from elsewhere in the tree
            }
            if (match)
                seen.insert(match->id());
        }
        token.throwIfCanceled();
        state.parent = folder;
        scanFolder(entry, token, state);
    }
    for (const FolderPtr& sub : qAsConst(byId)) {
        if (seen.contains(sub->id()))
            continue;
        if (QFileInfo(sub->fullPath()).isDir() && !m_watcher.isIgnored(sub->fullPath()))
            continue; // renamed into place by this scan under another record
        VAJ_LOG(m_watcher.m_logger, Debug) << "Did not encounter folder, deleting: " + sub->fullPath();
        token.throwIfCanceled();
        m_watcher.deleteFolderNow(sub->id());
    }
}

void Reconciler::compareDocuments(const FolderPtr& folder, const QString& folderPath,
    const QList<model::StoredFile>& documents, const FolderListing& listing,
    const tasks::CancellationToken& token, ScanState& state)
{
    if (m_watcher.m_stopping)
        return;
    VAJ_LOG(m_watcher.m_logger, Debug) << "Comparing documents in " + folderPath + " with database";
    QHash<QString, const model::StoredFile*> byName;
    QHash<quint64, const model::StoredFile*> byId;
    byName.reserve(documents.size());
    byId.reserve(documents.size());
    for (const model::StoredFile& document : documents) {
        byName.insert(documentKey(document.fileName, document.fileExtension), &document);
        byId.insert(document.id, &document);
    }
    QSet<quint64> seen;
    const QString prefix = folderPath + QLatin1Char('/');
    const QString folderUrl = model::fileUrlText(prefix);
    const auto schedule = [&](const model::StoredFile& document, const FolderListing::File& file,
                              const QString& filePath) {
        seen.insert(document.id);
        // Unchanged files cost nothing: the times compare as the stat gave them, in UTC.
        const bool unchanged = document.folderId == folder->id() && document.fileSize == QVariant(file.size)
            && document.fileModified.isValid() && document.fileModified.toMSecsSinceEpoch() == file.modifiedMs
            && isStoredAt(document, folderUrl, file.name, filePath);
        if (!unchanged)
            m_watcher.scheduleUpdate(
                folder, m_watcher.m_model->getDocumentById(document.id), QFileInfo(filePath), true);
    };
    for (const FolderListing::File& file : listing.files) {
        token.throwIfCanceled();
        const QString filePath = prefix + file.name;
        // As QFileInfo splits it: the suffix follows the last dot.
        const int dot = file.name.lastIndexOf(QLatin1Char('.'));
        const QString baseName = dot < 0 ? file.name : file.name.left(dot);
        const QString suffix = dot < 0 ? QString() : file.name.mid(dot + 1);
        quint64 id = m_watcher.m_identity->readIdAt(listing.fd(), file.encodedName.constData(), filePath);
        const model::StoredFile* sameName = byName.value(documentKey(baseName, suffix));
        if (sameName && seen.contains(sameName->id))
            sameName = nullptr;
        const model::StoredFile* sameId = id ? byId.value(id) : nullptr;
        if (sameId && seen.contains(sameId->id))
            sameId = nullptr;
        if (sameId && sameId == sameName) {
            schedule(*sameId, file, filePath);
            continue;
        }
        if (sameId && !isRegularFile(QFileInfo(storedPath(*sameId)))) {
            schedule(*sameId, file, filePath); // renamed while not watched
            continue;
        }
        if (sameName) {
            // The document of this path; a mark of another document (a copy) or none is replaced.
            if (id != sameName->id)
                m_watcher.m_identity->writeId(filePath, sameName->id);
            schedule(*sameName, file, filePath);
            continue;
        }
        if (id != 0 && !sameId) {
            const DocumentPtr origin = m_watcher.m_model->getDocumentById(id);
            if (!origin) {
                VAJ_LOG(m_watcher.m_logger, Error)
                    << QStringLiteral("A document was annotated with an invalid document id: %1 (%2)")
                           .arg(filePath)
                           .arg(id);
            } else if (!seen.contains(origin->id()) && !origin->deletedAt().isValid()
                && sameFolderId(origin->folderId(), folder->id()) && localPath(*origin) == filePath) {
                // Already this file's document, written after the folder's documents were read.
                seen.insert(origin->id());
                const bool unchanged = origin->fileSize() == QVariant(file.size)
                    && origin->fileModified().isValid()
                    && origin->fileModified().toMSecsSinceEpoch() == file.modifiedMs;
                if (!unchanged)
                    m_watcher.scheduleUpdate(folder, origin, QFileInfo(filePath), true);
                continue;
            } else if (!seen.contains(origin->id())
                && (origin->deletedAt().isValid() || !isRegularFile(QFileInfo(localPath(*origin))))) {
                // Moved here while not watched, or back from the trash.
                if (origin->deletedAt().isValid())
                    m_watcher.m_model->restoreDocument(origin->id(), background);
                seen.insert(origin->id());
                m_watcher.scheduleUpdate(folder, origin, QFileInfo(filePath), true);
                continue;
            }
        }
        VAJ_LOG(m_watcher.m_logger, Debug) << "Adding new document: " + filePath;
        token.throwIfCanceled();
        if (DocumentPtr document = m_watcher.createDocument(folder->id(), filePath, file))
            state.newDocuments.append(document);
    }
    if (state.newDocuments.size() >= state.nextBatchSize())
        addNewDocuments(state, false);
    for (const model::StoredFile& document : documents) {
        if (seen.contains(document.id))
            continue;
        token.throwIfCanceled();
        // The folder's documents were read when the scan reached it: one moved or deleted since is
        // not this folder's to delete.
        const DocumentPtr current = m_watcher.m_model->getDocumentById(document.id);
        if (!current || current->deletedAt().isValid() || !sameFolderId(current->folderId(), folder->id())
            || (localPath(*current) != storedPath(document) && isRegularFile(QFileInfo(localPath(*current)))))
            continue;
        VAJ_LOG(m_watcher.m_logger, Debug)
            << "Document not encountered, deleting: " + document.fileName + "." + document.fileExtension;
        m_watcher.m_model->deleteDocument(*current, background);
    }
}

void Reconciler::addSubFolderRecords(
    const FolderPtr& parent, const QString& parentPath, const QStringList& names, ScanState& state)
{
    if (!state.pathsRecorded || names.isEmpty() || m_watcher.m_stopping)
        return;
    // Another record added or moved meanwhile might be at one of these paths: each is then
    // looked up by itself.
    if (m_watcher.m_folderPathChanges.load() != state.folderPathChanges)
        return;
    QList<FolderPtr> folders;
    for (const QString& name : names) {
        const QString entry = parentPath + QLatin1Char('/') + name;
        // Folders with a mark (moved or copied here) or an earlier record are matched one by one.
        if (state.recordedPaths.contains(entry) || m_watcher.isIgnored(entry)
            || m_watcher.m_identity->readId(entry) != 0)
            continue;
        FolderPtr folder(new model::Folder);
        folder->setName(name);
        folder->setFullPath(entry);
        folder->setDeleted(false);
        folder->setParentId(parent->id());
        folders.append(folder);
    }
    if (folders.isEmpty())
        return;
    VAJ_LOG(m_watcher.m_logger, Debug)
        << QStringLiteral("Adding %1 folders below %2 to the database").arg(folders.size()).arg(parentPath);
    ++m_watcher.m_folderPathChanges;
    if (!m_watcher.m_model->addFolders(folders, background))
        return; // looked up and added one by one
    state.folderPathChanges = m_watcher.m_folderPathChanges.load();
    for (const FolderPtr& folder : qAsConst(folders)) {
        m_watcher.m_identity->writeId(folder->fullPath(), folder->id());
        state.madeFolders.insert(folder->fullPath(), folder);
    }
}

int Reconciler::ScanState::nextBatchSize() const
{
    // The first batches are small, so the writes start while the walk has barely begun, and
    // each is ready before the one ahead of it is written.
    return qMin(addBatchSize, firstAddBatchSize << qMin(batches, 8));
}

Reconciler::ScanState::~ScanState()
{
    for (const tasks::Task& batch : qAsConst(adding))
        batch.wait();
}

void Reconciler::addNewDocuments(ScanState& state, bool final)
{
    while (state.newDocuments.size() >= state.nextBatchSize() || (final && !state.newDocuments.isEmpty())) {
        const int size = state.nextBatchSize();
        ++state.batches;
        QList<DocumentPtr> batch;
        if (state.newDocuments.size() > size) {
            batch = state.newDocuments.mid(0, size);
            state.newDocuments.erase(state.newDocuments.begin(), state.newDocuments.begin() + size);
        } else {
            batch.swap(state.newDocuments);
        }
        state.adding.append(tasks::Task::run(
            [watcher = &m_watcher, batch](const tasks::CancellationToken&) mutable {
                const auto counted = qScopeGuard([watcher] { ++watcher->m_scanAdds; });
                watcher->addAndMark(batch);
            },
            {}, &m_watcher.m_addPool));
    }
    // A walk far ahead of the writes waits for them, so the documents held stay few; two batches
    // beyond the two being prepared and written keep the writes from waiting for the walk.
    constexpr int maxBatchesAhead = 2;
    while (!state.adding.isEmpty() && (final || state.adding.size() > maxBatchesAhead)) {
        state.adding.first().wait();
        state.adding.removeFirst();
    }
}

} // namespace vaj::fswatch
