// The folder writer's moves and deletions: moved files and folders, files that replace a document,
// and deletions as the watch and a rescan report them.
#include "folderwriter.h"
#include "model/domainmodel.h"
#include "watcherrecords.h"

#include <utility>

namespace vaj::fswatch {

using model::DocumentPtr;
using model::FolderPtr;
using namespace records;

namespace {

// A folder found changing while it was listed is listed again until this many listings in a row,
// over at least this time (beyond the clock steps that may hide a change just before a listing),
// found it changing.
constexpr int maxUnsettledListings = 4;
constexpr qint64 minUnsettledMs = 200;

} // namespace

void FolderWriter::applyMoved(const QString& oldPath, const QString& newPath)
{
    const bool oldIgnored = isIgnored(oldPath);
    // Renamed to a name no path can hold: as if it were gone.
    const bool newIgnored = isIgnored(newPath) || !isStorableName(newPath);
    if (oldIgnored && newIgnored)
        return;
    if (newIgnored) {
        applyDeleted(oldPath);
        return;
    }
    if (oldIgnored) {
        applyCreated(newPath);
        return;
    }
    const QFileInfo info(newPath);
    if (info.isDir() && !info.isSymLink())
        handleMovedFolder(oldPath, newPath);
    else
        handleMovedFile(oldPath, newPath);
}

void FolderWriter::handleMovedFile(const QString& oldPath, const QString& newPath)
{
    VAJ_LOG(m_logger, Debug) << "Handling document move from \"" + oldPath + "\" to \"" + newPath;
    const QFileInfo file(newPath);
    // The document whose file was there: in a chain of renames (a swap, a rotation) the one moved
    // there last, whose record does not follow yet.
    const DocumentPtr document = documentNowAt(oldPath);
    if (document && isStillAt(*document, oldPath)) {
        // A rescan found the file already (a swap or a rotation while it listed), or a copy with
        // its mark took its name back: the document stays, and the file moved is taken as new.
        VAJ_LOG(m_logger, Debug) << QStringLiteral(
            "The file of document %1 is still at its path, the file renamed to %2 is taken for itself: %3")
                                        .arg(document->id())
                                        .arg(newPath, oldPath);
        applyCreated(newPath);
        return;
    }
    const bool supported = isRegularFile(file) && m_model->isFileTypeSupported(file);
    // Moved on, or its folder renamed, before this move was taken: its update follows it there.
    const bool movedOn = !file.exists() && !file.isSymLink() && m_model->isFileTypeSupported(file);
    if (document && (supported || movedOn)) {
        if (movedOn) {
            VAJ_LOG(m_logger, Debug) << "Gone again before its move was taken, followed: " + newPath;
        } else {
            deleteReplacedDocument(newPath, document->id());
        }
        scheduleUpdate(m_model->getFolderByFullPath(file.absolutePath()), document, file, false);
    } else if (document) {
        VAJ_LOG(m_logger, Debug) << "Extension changed to unsupported format, deleting document: "
                + file.fileName();
        throwIfStopped();
        deleteDocumentNow(*document);
    } else if (!supported) {
        return;
    } else {
        if (oldPath.contains(QChar::ReplacementCharacter)) {
            // Its name could not be stored, so it had no document under it: expected.
            VAJ_LOG(m_logger, Debug) << "Renamed from a name that is not valid UTF-8, treating as new: "
                    + newPath;
        } else if (QFileInfo(oldPath).suffix() == file.suffix()) {
            VAJ_LOG(m_logger, Error) << "Origin document for moved file not found, treating as new: "
                    + oldPath;
        } else {
            VAJ_LOG(m_logger, Warn) << "Unknown document with valid extension, treating as new: " + newPath;
        }
        applyCreated(newPath);
    }
}

bool FolderWriter::takeReplacingFile(const QFileInfo& file, const DocumentPtr& named, const FolderPtr& folder)
{
    const QString filePath = file.absoluteFilePath();
    const quint64 id = m_identity->readId(filePath);
    if (id == 0 || id == named->id())
        return false;
    // Only a mark that can mean nothing else: a copy's (its original still in place, or taken by
    // another file of the scan that carries its mark), a mark of no document or of one in the
    // trash leaves the file to the document of its name.
    const DocumentPtr marked = m_model->getDocumentById(id);
    if (!marked || marked->deletedAt().isValid() || isCopyOf(*marked, filePath))
        return false;
    // Its own file may yet be found in a folder walked later.
    m_replacedInScan.append({ named->id(), id, filePath });
    scheduleUpdate(folder, marked, file, true);
    return true;
}

void FolderWriter::trashReplacedDocuments()
{
    const QVector<ReplacedDocument> replaced = std::exchange(m_replacedInScan, {});
    for (const ReplacedDocument& entry : replaced) {
        if (const DocumentPtr document = m_model->getDocumentById(entry.replacedId))
            trashReplacedDocument(document, entry.movedId, entry.filePath);
    }
}

void FolderWriter::settleNamedFiles(NewDocuments& added)
{
    const QVector<NamedFile> named = std::exchange(m_namedInScan, {});
    for (const NamedFile& entry : named) {
        throwIfStopped();
        const QFileInfo file(entry.filePath);
        // Gone since: its own change, or the rescan that follows a lost one, takes it.
        if (!isRegularFile(file))
            continue;
        const DocumentPtr document = m_model->getDocumentById(entry.documentId);
        if (!document || document->deletedAt().isValid())
            continue;
        if (!isCopyOf(*document, entry.filePath)) {
            checkMark(entry.filePath, document);
            scheduleUpdate(entry.folder, document, file, true);
            continue;
        }
        if (!entry.folder)
            continue;
        if (restoreMarkedFromTrash(entry.folder, file))
            continue;
        VAJ_LOG(m_logger, Debug) << QStringLiteral(
            "Document %1 follows its file to %2; the file at its old path becomes a new document: %3")
                                        .arg(document->id())
                                        .arg(currentPath(*document), entry.filePath);
        if (const DocumentPtr created = createDocument(entry.folder->id(), file))
            added.add(created, fileKey(entry.filePath));
    }
}

bool FolderWriter::restoreMarkedFromTrash(const FolderPtr& folder, const QFileInfo& file)
{
    // Its deletion was taken before the rest of a rename chain that brought its file back here
    // (the program ended between them): the file is that document's, not a new one.
    const quint64 id = m_identity->readId(file.absoluteFilePath());
    const DocumentPtr marked = id != 0 ? m_model->getDocumentById(id) : DocumentPtr();
    if (!marked || !marked->deletedAt().isValid())
        return false;
    VAJ_LOG(m_logger, Info) << QStringLiteral(
        "Document %1 comes back from the trash with its file, which carries its mark: %2")
                                   .arg(id)
                                   .arg(file.absoluteFilePath());
    if (!restoreDocumentNow(id, file.absoluteFilePath()))
        return false;
    if (const DocumentPtr restored = m_model->getDocumentById(id))
        scheduleUpdate(folder, restored, file, true);
    return true;
}

void FolderWriter::deleteReplacedDocument(const QString& filePath, quint64 movedId)
{
    if (const DocumentPtr replaced = documentNowAt(filePath))
        trashReplacedDocument(replaced, movedId, filePath);
}

void FolderWriter::trashReplacedDocument(
    const DocumentPtr& replaced, quint64 movedId, const QString& filePath)
{
    if (replaced->id() == movedId || replaced->deletedAt().isValid())
        return;
    {
        // Its file moved on before this one took the path: its update takes it there.
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.constFind(replaced->id());
        if (it != m_pending.constEnd() && it->file.absoluteFilePath() != filePath)
            return;
    }
    VAJ_LOG(m_logger, Info) << QStringLiteral(
        "The file of document %1 was replaced by that of document %2, which it becomes; %1 goes to "
        "the trash: %3")
                                   .arg(replaced->id())
                                   .arg(movedId)
                                   .arg(filePath);
    {
        // A pending update must not revive it.
        std::lock_guard<std::mutex> lock(m_pendingLock);
        auto it = m_pending.find(replaced->id());
        if (it != m_pending.end()) {
            it->source.cancel();
            m_pending.erase(it);
        }
    }
    throwIfStopped();
    deleteDocumentNow(*replaced);
}

void FolderWriter::handleMovedFolder(const QString& oldPath, const QString& newPath)
{
    VAJ_LOG(m_logger, Debug) << "Handling folder move from \"" + oldPath + "\" to \"" + newPath;
    const FolderPtr folder = m_model->getFolderByFullPath(oldPath);
    // Changes made below the folder before the rename that arrived after it found nothing.
    const bool missed = takeVanished(oldPath);
    rebaseCreatedFiles(oldPath, newPath);
    rebasePendingUpdates(oldPath, newPath);
    const QString target = QFileInfo(newPath).absoluteFilePath();
    const FolderPtr atTarget = folder ? m_model->getFolderByFullPath(target) : FolderPtr();
    if (folder && !folder->deleted() && atTarget && !atTarget->deleted() && atTarget->id() != folder->id()
        && m_identity->readId(target) == atTarget->id()) {
        // A rescan took the folder at its new path before this rename arrived: that record keeps
        // it with its documents (a rename onto it would delete them), and the one left at the old
        // path goes with a rescan of its folder.
        VAJ_LOG(m_logger, Debug)
            << "Taken at its new path already, the record of its old path is left to a rescan: " + oldPath;
        enqueue({ Change::Overflow, QFileInfo(oldPath).path(), {} });
        if (missed)
            scanFolder(newPath, stopToken());
    } else if (folder && !folder->deleted()) {
        VAJ_LOG(m_logger, Trace) << "Renaming folder " + QFileInfo(newPath).fileName();
        {
            renameFolderTo(*folder, target);
        }
        if (missed) {
            VAJ_LOG(m_logger, Debug) << "Changes below " + oldPath + " were lost in its rename: scanning "
                    + newPath;
            scanFolder(newPath, stopToken());
        }
    } else {
        VAJ_LOG(m_logger, Trace) << "Folder has been moved into watched folder, adding it";
        handleNewFolder(QFileInfo(newPath));
    }
}

bool FolderWriter::moveOutTakenDocuments(const model::Folder& folder)
{
    // The folders whose documents the deletion takes.
    QSet<quint64> below { folder.id() };
    QList<FolderPtr> toList = m_model->getSubFolders(folder);
    while (!toList.isEmpty()) {
        const FolderPtr sub = toList.takeLast();
        if (below.contains(sub->id()))
            continue;
        below.insert(sub->id());
        toList.append(m_model->getSubFolders(*sub));
    }
    struct Taken
    {
        quint64 id;
        quint64 serial;
        FolderPtr to;
        QString filePath;
    };
    QVector<Taken> taken;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            if (it->folder && !below.contains(it->folder->id())
                && below.contains(it->document->folderId().toULongLong()))
                taken.append({ it.key(), it->serial, it->folder, it->file.absoluteFilePath() });
        }
    }
    bool movedAll = true;
    for (const Taken& entry : qAsConst(taken)) {
        const DocumentPtr document = m_model->getDocumentById(entry.id);
        if (!document || document->deletedAt().isValid()
            || !below.contains(document->folderId().toULongLong())
            || !isRegularFile(QFileInfo(entry.filePath)))
            continue;
        VAJ_LOG(m_logger, Debug) << QStringLiteral("Document %1 left folder %2 before it was deleted: %3")
                                        .arg(entry.id)
                                        .arg(folder.fullPath(), entry.filePath);
        throwIfStopped();
        if (!writeOnceFree([&] { return m_model->moveDocumentToFolder(*document, *entry.to, background); },
                QStringLiteral("the move of document %1 to %2").arg(entry.id).arg(entry.filePath))) {
            VAJ_LOG(m_logger, Warn) << QStringLiteral(
                "Document %1 could not be moved out of a folder that is gone, which is kept: %2")
                                           .arg(entry.id)
                                           .arg(folder.fullPath());
            movedAll = false;
            continue;
        }
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.find(entry.id);
        if (it != m_pending.end() && it->serial == entry.serial)
            it->document->setFolderId(entry.to->id());
    }
    return movedAll;
}

void FolderWriter::deleteFolderNow(quint64 folderId, const QString& folderPath)
{
    // On the writer's turn, so the deletion lands before any later event of the same folder.
    throwIfStopped();
    writeOnceFree([&] { return m_model->deleteFolderTree(folderId); },
        QStringLiteral("the deletion of folder %1 and its documents: %2").arg(folderId).arg(folderPath));
}

void FolderWriter::deleteDocumentNow(model::Document& document)
{
    throwIfStopped();
    writeOnceFree([&] { return m_model->deleteDocument(document, background); },
        QStringLiteral("the deletion of document %1: %2").arg(document.id()).arg(localPath(document)));
}

bool FolderWriter::isParentPresent(const QString& itemPath) const
{
    // The root itself is never deleted by a change below it; an item whose folder is gone too
    // goes with that folder's own change (a disk unmounted, the tree renamed or moved away).
    return itemPath != m_root && QFileInfo(QFileInfo(itemPath).path()).isDir();
}

void FolderWriter::applyDeleted(const QString& deletedPath)
{
    if (!isParentPresent(deletedPath)) {
        noteVanished(deletedPath);
        return;
    }
    // Changes were lost after it (the system's queue overflowed, which also parts a rename into
    // a deletion and a creation): the rescan on its way finds the item if it was only moved, and
    // deletes it otherwise.
    if (m_changes.isRescanQueuedFor(deletedPath)) {
        VAJ_LOG(m_logger, Debug) << "Deletion left to the rescan on its way: " + deletedPath;
        return;
    }
    const FolderPtr folder = m_model->getFolderByFullPath(deletedPath);
    if (folder && !folder->deleted()) {
        // Files moved out of it just before keep their documents.
        if (!moveOutTakenDocuments(*folder))
            return;
        VAJ_LOG(m_logger, Debug) << "Folder deletion detected: " + folder->fullPath();
        deleteFolderNow(folder->id(), folder->fullPath());
    } else if (const DocumentPtr document = documentNowAt(deletedPath)) {
        if (isStillAt(*document, deletedPath)) {
            VAJ_LOG(m_logger, Debug) << QStringLiteral(
                "Deletion of document %1 is out of date, its file is in place: %2")
                                            .arg(document->id())
                                            .arg(deletedPath);
            return;
        }
        VAJ_LOG(m_logger, Debug)
            << QStringLiteral("Document deletion detected: %1 - %2").arg(document->id()).arg(deletedPath);
        {
            // A pending update must not revive it.
            std::lock_guard<std::mutex> lock(m_pendingLock);
            auto it = m_pending.find(document->id());
            if (it != m_pending.end()) {
                it->source.cancel();
                m_pending.erase(it);
            }
        }
        deleteDocumentNow(*document);
    }
}

DocumentPtr FolderWriter::movedDocumentAt(const QString& filePath)
{
    quint64 id = 0;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto indexed = m_pendingPaths.constFind(filePath);
        if (indexed != m_pendingPaths.constEnd()) {
            const auto it = m_pending.constFind(indexed.value());
            if (it != m_pending.constEnd() && it->file.absoluteFilePath() == filePath) {
                id = it.key();
            } else {
                // Its update went or took another path since: an older one may still take this one.
                quint64 latest = 0;
                for (auto entry = m_pending.cbegin(); entry != m_pending.cend(); ++entry) {
                    if (entry->serial > latest && entry->file.absoluteFilePath() == filePath) {
                        latest = entry->serial;
                        id = entry.key();
                    }
                }
                if (id == 0)
                    m_pendingPaths.remove(filePath);
            }
        }
    }
    const DocumentPtr document = id ? m_model->getDocumentById(id) : DocumentPtr();
    return document && !document->deletedAt().isValid() ? document : DocumentPtr();
}

DocumentPtr FolderWriter::documentNowAt(const QString& filePath)
{
    if (DocumentPtr moved = movedDocumentAt(filePath))
        return moved;
    const DocumentPtr recorded = m_model->getDocumentByFullPath(filePath);
    if (!recorded || recorded->deletedAt().isValid() || hasMovedOn(recorded->id(), filePath))
        return {};
    return recorded;
}

bool FolderWriter::isStillAt(const model::Document& document, const QString& path)
{
    return isRegularFile(QFileInfo(path)) && m_identity->readId(path) == document.id();
}

bool FolderWriter::hasMovedOn(quint64 documentId, const QString& filePath)
{
    std::lock_guard<std::mutex> lock(m_pendingLock);
    const auto it = m_pending.constFind(documentId);
    return it != m_pending.constEnd() && it->file.absoluteFilePath() != filePath;
}

bool FolderWriter::holdBackScannedDeletion(const QString& itemPath)
{
    const QString folderPath = QFileInfo(itemPath).path();
    if (!m_outdatedListings.contains(folderPath))
        return false;
    const auto unsettled = m_unsettledListings.constFind(folderPath);
    if (unsettled != m_unsettledListings.constEnd() && unsettled->count > maxUnsettledListings
        && unsettled->since.hasExpired(minUnsettledMs)) {
        // Said once for the folder (its path with a "/" is no item's), and for each item it keeps.
        warnOnce(folderPath + QLatin1Char('/'),
            "The folder changed each time it was listed: what was not encountered in it is kept until a "
            "later rescan: "
                + folderPath);
        VAJ_LOG(m_logger, Debug) << "Not encountered while its folder kept changing, kept: " + itemPath;
        return true;
    }
    VAJ_LOG(m_logger, Debug) << "Not encountered while its folder changed, kept until it is rescanned: "
            + itemPath;
    enqueue({ Change::Overflow, folderPath, {} });
    return true;
}

void FolderWriter::applyScannedDeletion(const Change& change)
{
    if (!isParentPresent(change.path))
        return;
    if (change.isFolder) {
        const FolderPtr folder = change.recordId ? m_model->getFolderById(change.recordId)
                                                 : m_model->getFolderByFullPath(change.path);
        noteVanishedFolder(change.path);
        if (!folder || folder->deleted() || folder->fullPath() != change.path
            || (QFileInfo(change.path).isDir() && !isIgnored(change.path)))
            return;
        if (holdBackScannedDeletion(change.path) || !moveOutTakenDocuments(*folder))
            return;
        VAJ_LOG(m_logger, Debug) << "Did not encounter folder, deleting: " + change.path;
        deleteFolderNow(folder->id(), folder->fullPath());
        return;
    }
    const DocumentPtr document = m_model->getDocumentById(change.recordId);
    if (!document || document->deletedAt().isValid() || localPath(*document) != change.path)
        return;
    // A file at its path is its own, unless its mark names another live document there (two
    // records of one path, left by earlier runs): then this one has no file.
    const bool heldByAnother = isRegularFile(QFileInfo(change.path)) && [&] {
        const quint64 mark = m_identity->readId(change.path);
        const DocumentPtr holder
            = mark && mark != document->id() ? m_model->getDocumentById(mark) : DocumentPtr();
        return holder && !holder->deletedAt().isValid() && currentPath(*holder) == change.path;
    }();
    if (isRegularFile(QFileInfo(change.path)) && !heldByAnother)
        return;
    {
        // Taken by a file of another name (renamed while not watched): its update moves it.
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.constFind(document->id());
        if (it != m_pending.constEnd() && it->file.absoluteFilePath() != change.path)
            return;
    }
    if (holdBackScannedDeletion(change.path))
        return;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        auto it = m_pending.find(document->id());
        if (it != m_pending.end()) {
            it->source.cancel();
            m_pending.erase(it);
        }
    }
    if (heldByAnother)
        VAJ_LOG(m_logger, Info) << QStringLiteral(
            "Document %1 shared its path with another one that holds the file; it goes to the trash: %2")
                                       .arg(document->id())
                                       .arg(change.path);
    else
        VAJ_LOG(m_logger, Debug) << "Document not encountered, deleting: " + change.path;
    deleteDocumentNow(*document);
}

// ---- updates ----

} // namespace vaj::fswatch
