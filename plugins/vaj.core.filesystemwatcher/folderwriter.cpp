#include "folderwriter.h"

#include "contenthashstage.h"
#include "model/domainmodel.h"
#include "model/fileurl.h"
#include "model/parameters.h"
#include "reconciler.h"
#include "watcherrecords.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <dirent.h>
#include <limits>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vaj::fswatch {

using model::DocumentPtr;
using model::FolderPtr;
using namespace records;

namespace {

// A file that arrives without a mark at the path of a document deleted this recently is that
// document coming back (editors that rename the old file away before writing the new one).
constexpr qint64 recentDeletionMs = 10000;
// A burst of created files is added this many at a time, so their documents are not all held.
constexpr int createdFilesBatchSize = 512;
// A rescan's new documents are added in batches that grow to this many: large enough that the
// transactions' fixed costs vanish, small enough that the walk and the adding soon run side by
// side; a multiple of the rows of the statements kept for adding many rows.
constexpr int scanBatchSize = 1024;
constexpr int firstScanBatchSize = 256;

} // namespace

FolderWriter::FolderWriter(Setup setup)
    : m_root(std::move(setup.rootPath))
    , m_model(setup.model)
    , m_identity(std::move(setup.identity))
    , m_logger(std::move(setup.logger))
    , m_nameFilters(std::move(setup.nameFilters))
    , m_updateDelayMs(setup.updateDelayMs)
    , m_host(setup.host)
    , m_warned(std::move(setup.warned))
    , m_changes(m_root, setup.pendingChangesLimit, m_logger)
    , m_chain(std::move(setup.previous))
{
    // Two batches at a time: one prepares its rows while the other holds the database.
    m_addPool.setMaxThreadCount(2);
}

FolderWriter::~FolderWriter() = default;

void FolderWriter::tellHost(const char* slot)
{
    std::lock_guard<std::mutex> lock(m_hostLock);
    if (m_host && !stopped())
        QMetaObject::invokeMethod(m_host, slot, Qt::QueuedConnection);
}

bool FolderWriter::stop(int waitMs)
{
    {
        // Nothing is asked of the host from now on: it may be gone once this returns.
        std::lock_guard<std::mutex> lock(m_hostLock);
        m_stopped = true;
        m_host = nullptr;
    }
    // An update being written or hashed ends at its next interruption point, a rescan at its own.
    QList<tasks::Task> hashing;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        for (PendingUpdate& entry : m_pending) {
            entry.source.cancel();
            hashing.append(entry.hashing);
        }
    }
    tasks::Task chain;
    {
        std::lock_guard<std::mutex> lock(m_chainLock);
        m_chainSource.cancel();
        m_changes.clear(); // the next start's rescan finds them
        chain = m_chain;
    }
    QDeadlineTimer deadline(waitMs);
    bool ended = chain.wait(waitMs);
    for (const tasks::Task& task : qAsConst(hashing))
        ended = task.wait(int(qMax<qint64>(0, deadline.remainingTime()))) && ended;
    return ended;
}

void FolderWriter::throwIfStopped() const
{
    if (stopped())
        throw tasks::OperationCanceled();
}

void FolderWriter::writeMark(const QString& itemPath, quint64 id)
{
    throwIfStopped();
    m_identity->writeId(itemPath, id);
}

void FolderWriter::removeMarks(const QString& itemPath)
{
    throwIfStopped();
    m_identity->removeIds(itemPath);
}

tasks::CancellationToken FolderWriter::stopToken()
{
    std::lock_guard<std::mutex> lock(m_chainLock);
    return m_chainSource.token();
}

tasks::Task FolderWriter::lastTask()
{
    std::lock_guard<std::mutex> lock(m_chainLock);
    return m_chain;
}

bool FolderWriter::isIdle()
{
    if (!m_changes.isEmpty())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_chainLock);
        if (!m_chain.isFinished())
            return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_createdLock);
        if (!m_createdFiles.isEmpty())
            return false;
    }
    std::lock_guard<std::mutex> lock(m_pendingLock);
    return m_pending.isEmpty();
}

// ---- folders and documents of live changes ----

bool FolderWriter::isIgnored(const QString& filePath) const
{
    const QString root = m_root;
    QString relative = filePath;
    if (filePath.startsWith(root + QLatin1Char('/')))
        relative = filePath.mid(root.size() + 1);
    else
        relative = QFileInfo(filePath).fileName();
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

// ---- the writer's turns: the changes taken in order ----

void FolderWriter::enqueue(Change change)
{
    if (stopped())
        return;
    std::lock_guard<std::mutex> lock(m_chainLock);
    if (!m_changes.add(std::move(change)))
        return;
    // The task holds the writer: a stop that gives up waiting frees nothing it uses.
    m_chain = m_chain.continueWith(
        [self = shared_from_this()](const tasks::CancellationToken& token) { self->writeChanges(token); },
        m_chainSource.token());
}

void FolderWriter::writeChanges(const tasks::CancellationToken& token)
{
    for (;;) {
        // A stop drops what is left; the next start's rescan finds it.
        if (token.isCanceled()) {
            m_changes.endTaking();
            return;
        }
        const QVector<Change> batch = m_changes.take();
        if (batch.isEmpty())
            return;
        for (const Change& change : batch) {
            if (stopped() || token.isCanceled())
                break;
            try {
                apply(change, token);
            } catch (const tasks::OperationCanceled&) {
                break;
            }
        }
    }
}

void FolderWriter::apply(const Change& change, const tasks::CancellationToken& token)
{
    switch (change.kind) {
    case Change::Created:
        applyCreated(change.path);
        break;
    case Change::Modified:
        applyModified(change);
        break;
    case Change::Moved:
        applyMoved(change.oldPath, change.path);
        break;
    case Change::Deleted:
        applyDeleted(change.path);
        break;
    case Change::Overflow: {
        m_changes.rescanStarted(change.path);
        scanFolder(change.path, token);
        // A rescan of a large tree leaves much of the heap free in the pool threads' arenas: given
        // back, so a later burst does not add to the scan's high-water mark.
        ::malloc_trim(0);
        break;
    }
    case Change::AddCreatedFiles:
        writeCreatedFiles();
        break;
    case Change::ApplyUpdate:
        applyUpdate(change.documentId, change.serial);
        break;
    case Change::Hashed:
        applyHashed(change);
        break;
    }
}

// ---- live changes, as the writer takes them ----

void FolderWriter::applyCreated(const QString& newFile)
{
    const QFileInfo file(newFile);
    VAJ_LOG(m_logger, Debug) << "Item created: " + file.canonicalFilePath();
    if (isIgnored(file.absoluteFilePath()))
        return;
    if (!file.exists() && !file.isSymLink()) {
        if (isStorableName(newFile))
            noteVanished(newFile);
        return;
    }
    if (file.isDir() && !file.isSymLink())
        handleNewFolder(file);
    else
        handleNewFile(file);
}

void FolderWriter::handleNewFile(const QFileInfo& file)
{
    if (!isRegularFile(file) || !m_model->isFileTypeSupported(file))
        return;
    const QString filePath = file.absoluteFilePath();
    if (!isReadableItem(filePath, false))
        return;
    const quint64 id = m_identity->readId(filePath);
    const FolderPtr folder = m_model->getFolderByFullPath(file.absolutePath());
    if (id != 0 && takeMarkedFile(file, id, folder))
        return;
    if (!folder) {
        VAJ_LOG(m_logger, Error) << "Folder is null for document " + filePath;
        return;
    }
    // Marks are lost by copies and by saves that replace the file: the document at this path, if
    // any, is this file. One whose file moved on before this one came follows that file instead.
    DocumentPtr existing = m_model->getDocumentByFullPath(filePath);
    if (existing && !existing->deletedAt().isValid() && hasMovedOn(existing->id(), filePath))
        existing = movedDocumentAt(filePath);
    if (existing) {
        const QDateTime deletedAt = existing->deletedAt();
        const bool live = !deletedAt.isValid();
        if (live || deletedAt.msecsTo(QDateTime::currentDateTimeUtc()) < recentDeletionMs) {
            throwIfStopped();
            if (!live && !restoreDocumentNow(existing->id(), filePath))
                return;
            if (!live)
                existing = m_model->getDocumentById(existing->id());
            if (existing) {
                writeMark(filePath, existing->id());
                scheduleUpdate(folder, existing, file, true);
            }
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_createdLock);
        m_createdFiles.insert(filePath, folder->id());
    }
    // The window is timed on the watcher's thread, whose timer then queues the additions.
    tellHost("startCreatedFilesWindow");
}

bool FolderWriter::takeMarkedFile(const QFileInfo& file, quint64 id, const FolderPtr& folder)
{
    const QString filePath = file.absoluteFilePath();
    const DocumentPtr origin = m_model->getDocumentById(id);
    if (!origin) {
        VAJ_LOG(m_logger, Error) << QStringLiteral(
            "A document was annotated with an invalid document id: %1 (%2)")
                                        .arg(filePath)
                                        .arg(id);
        removeMarks(filePath);
        return false;
    }
    if (origin->deletedAt().isValid()) {
        // Put back from the trash, or renamed back to a handled extension: the same document.
        throwIfStopped();
        if (!restoreDocumentNow(id, filePath))
            return false;
        if (DocumentPtr restored = m_model->getDocumentById(id))
            scheduleUpdate(folder, restored, file, true);
        return true;
    }
    if (isCopyOf(*origin, filePath)) {
        // A copy carrying the original's mark: the original keeps its document.
        removeMarks(filePath);
        return false;
    }
    const QString originPath = currentPath(*origin);
    if (originPath != filePath && isRegularFile(QFileInfo(originPath))) {
        VAJ_LOG(m_logger, Debug) << QStringLiteral(
            "The file of document %1 moved on to %2 before another file took its place")
                                        .arg(id)
                                        .arg(filePath);
    }
    scheduleUpdate(folder, origin, file, true);
    return true;
}

bool FolderWriter::isCopyOf(const model::Document& origin, const QString& filePath)
{
    // Where a swap or a rotation left another file, or none, the mark moved here with its file.
    const QString own = currentPath(origin);
    return own != filePath && isRegularFile(QFileInfo(own)) && m_identity->readId(own) == origin.id();
}

QString FolderWriter::currentPath(const model::Document& document)
{
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.constFind(document.id());
        if (it != m_pending.constEnd())
            return it->file.absoluteFilePath();
    }
    return localPath(document);
}

void FolderWriter::checkMark(const QString& filePath, const DocumentPtr& document)
{
    const quint64 id = m_identity->readId(filePath);
    if (id == document->id())
        return;
    if (id != 0) {
        VAJ_LOG(m_logger, Debug)
            << QStringLiteral("Mark of document %1 replaced on %2 (a copy)").arg(id).arg(filePath);
    }
    writeMark(filePath, document->id());
}

void FolderWriter::warnOnce(const QString& itemPath, const QString& text)
{
    if (m_warned.contains(itemPath))
        return;
    m_warned.insert(itemPath);
    VAJ_LOG(m_logger, Warn) << text;
}

bool FolderWriter::isStorableName(const QString& itemPath)
{
    // A name that is not valid UTF-8 reaches us with U+FFFD in place of its bad bytes, and under
    // that path there is nothing. The first such element is the item skipped.
    if (!itemPath.contains(QChar::ReplacementCharacter))
        return true;
    int end = itemPath.indexOf(QChar::ReplacementCharacter);
    while (end >= 0) {
        const int slash = itemPath.indexOf(QLatin1Char('/'), end);
        const QString prefix = slash < 0 ? itemPath : itemPath.left(slash);
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(prefix).constData(), &st) != 0) {
            const QString folder = QFileInfo(prefix).path();
            if (!QFileInfo(folder).isDir())
                return true; // gone altogether
            warnUnstorable(folder, QFileInfo(prefix).fileName());
            return false;
        }
        end = slash < 0 ? -1 : itemPath.indexOf(QChar::ReplacementCharacter, slash);
    }
    return true;
}

void FolderWriter::warnUnstorable(const QString& folder, const QString& decodedName)
{
    // Several names may decode alike: each is named by its own bytes.
    const QByteArray encoded = QFile::encodeName(decodedName);
    bool named = false;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (encoded == entry->d_name || QFile::decodeName(entry->d_name) != decodedName)
                continue;
            const QString shown = folder + QLatin1Char('/') + escapedName(QByteArray(entry->d_name));
            warnOnce(shown, "Skipped an item whose name is not valid UTF-8: " + shown);
            named = true;
        }
        ::closedir(dir);
    }
    if (!named)
        warnOnce(folder + QLatin1Char('/') + decodedName,
            "Skipped an item whose name is not valid UTF-8 in " + folder);
}

bool FolderWriter::isReadableItem(const QString& itemPath, bool folder)
{
    if (::access(QFile::encodeName(itemPath).constData(), folder ? R_OK | X_OK : R_OK) == 0
        || errno == ENOENT)
        return true;
    warnOnce(itemPath,
        (folder ? "Cannot read the folder, left out: " : "Cannot read the file, left out: ") + itemPath);
    return false;
}

void FolderWriter::reportLeftOut(const QString& folderPath, const FolderListing& listing)
{
    const QString prefix = folderPath + QLatin1Char('/');
    for (const QString& name : listing.unstorable)
        warnOnce(prefix + name, "Skipped an item whose name is not valid UTF-8: " + prefix + name);
    for (const QString& name : listing.unreadableFolders)
        warnOnce(prefix + name, "Cannot read the folder, left out: " + prefix + name);
    for (const QString& name : listing.unreadableFiles) {
        if (m_model->isFileTypeSupported(QFileInfo(prefix + name)))
            warnOnce(prefix + name, "Cannot read the file, left out: " + prefix + name);
    }
}

void FolderWriter::noteVanished(const QString& itemPath)
{
    noteVanishedFolder(QFileInfo(itemPath).path());
}

void FolderWriter::noteVanishedFolder(const QString& folder)
{
    if (folder == m_root || QFileInfo(folder).isDir())
        return;
    // A hint for the next rename of a folder; a flood of deletions need not be kept.
    if (m_vanishedDirs.size() > 1000)
        m_vanishedDirs.clear();
    m_vanishedDirs.insert(folder);
}

bool FolderWriter::takeVanished(const QString& oldPath)
{
    const QString below = oldPath + QLatin1Char('/');
    bool found = false;
    for (auto it = m_vanishedDirs.begin(); it != m_vanishedDirs.end();) {
        if (*it == oldPath || it->startsWith(below)) {
            found = true;
            it = m_vanishedDirs.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

void FolderWriter::rebaseCreatedFiles(const QString& oldPath, const QString& newPath)
{
    const QString below = oldPath + QLatin1Char('/');
    std::lock_guard<std::mutex> lock(m_createdLock);
    QHash<QString, quint64> moved;
    for (auto it = m_createdFiles.begin(); it != m_createdFiles.end();) {
        if (it.key().startsWith(below)) {
            moved.insert(newPath + it.key().mid(oldPath.size()), it.value());
            it = m_createdFiles.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        m_createdFiles.insert(it.key(), it.value());
}

void FolderWriter::rebasePendingUpdates(const QString& oldPath, const QString& newPath)
{
    const QString below = oldPath + QLatin1Char('/');
    std::lock_guard<std::mutex> lock(m_pendingLock);
    for (PendingUpdate& entry : m_pending) {
        const QString filePath = entry.file.absoluteFilePath();
        if (filePath.startsWith(below)) {
            entry.file = QFileInfo(newPath + filePath.mid(oldPath.size()));
            m_pendingPaths.insert(entry.file.absoluteFilePath(), entry.document->id());
        }
    }
}

void FolderWriter::writeCreatedFiles()
{
    QHash<QString, quint64> files;
    {
        std::lock_guard<std::mutex> lock(m_createdLock);
        files.swap(m_createdFiles);
    }
    if (stopped() || files.isEmpty())
        return;
    QVector<Change> created;
    created.reserve(files.size());
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        Change change { Change::Created, it.key(), {} };
        change.recordId = it.value();
        created.append(change);
    }
    NewDocuments added(*this, false);
    applyCreatedFiles(created, added);
    added.finish();
}

void FolderWriter::applyCreatedFiles(const QVector<Change>& created, NewDocuments& added)
{
    for (const Change& change : created) {
        if (stopped())
            return;
        QFileInfo file;
        if (change.scanned) {
            {
                // Found by a rescan, which takes it now if it also waits as a live creation.
                std::lock_guard<std::mutex> lock(m_createdLock);
                m_createdFiles.remove(change.path);
            }
            // Gone since its folder was listed: no document for a file that is not there, nor a
            // new one for a marked file that was only passing through this name. Its rename's
            // own change, or the rescan that follows a lost one, takes it where it is now.
            if (!isRegularFile(QFileInfo(change.path))) {
                VAJ_LOG(m_logger, Debug) << "Gone since its folder was listed: " + change.path;
                m_outdatedListings.insert(QFileInfo(change.path).path());
                noteVanished(change.path);
                continue;
            }
        } else {
            // Read now, so writes that followed the creation are in the document; a file already
            // gone or renamed away was never a document.
            file = QFileInfo(change.path);
            if (!isRegularFile(file)) {
                noteVanished(change.path);
                continue;
            }
        }
        // Decided with the mark the file holds now: a copy may have brought the original's mark
        // after it was created, or the file may have been moved here.
        if (const quint64 id = m_identity->readId(change.path)) {
            if (takeMarkedFile(QFileInfo(change.path), id, m_model->getFolderById(change.recordId)))
                continue;
        }
        if (DocumentPtr document = change.scanned ? createDocument(change.recordId, change)
                                                  : createDocument(change.recordId, file))
            added.add(
                document, change.scanned ? FileKey { change.device, change.inode } : fileKey(change.path));
    }
}

void FolderWriter::applyCreatedFolders(const QVector<Change>& created)
{
    // Folders without a mark or an earlier record at their path get new records with one write;
    // one whose parent record the scan did not know is looked up on its own.
    QList<FolderPtr> fresh;
    for (const Change& change : created) {
        if (stopped())
            return;
        if (change.recordId == 0 || m_identity->readId(change.path) != 0
            || m_model->getFolderByFullPath(change.path)) {
            takeFolder(change.path);
            continue;
        }
        FolderPtr folder(new model::Folder);
        folder->setName(QFileInfo(change.path).fileName());
        folder->setFullPath(change.path);
        folder->setDeleted(false);
        folder->setParentId(change.recordId);
        fresh.append(folder);
    }
    if (fresh.isEmpty())
        return;
    throwIfStopped();
    const QString what = QStringLiteral("%1 new folders in %2")
                             .arg(fresh.size())
                             .arg(QFileInfo(fresh.first()->fullPath()).path());
    if (!writeOnceFree([&] { return m_model->addFolders(fresh, background); }, what)) {
        throwIfStopped();
        for (const FolderPtr& folder : qAsConst(fresh))
            addFolderRecord(folder->fullPath());
        return;
    }
    for (const FolderPtr& folder : qAsConst(fresh)) {
        writeMark(folder->fullPath(), folder->id());
        m_freshFolders.insert(folder->id());
    }
}

void FolderWriter::writeScanned(const QVector<Change>& changes, NewDocuments& added)
{
    // Runs of created files or folders are taken together.
    for (int i = 0; i < changes.size() && !stopped();) {
        const Change& change = changes.at(i);
        if (change.kind == Change::Created) {
            int end = i + 1;
            while (end < changes.size() && changes.at(end).kind == Change::Created
                && changes.at(end).isFolder == change.isFolder)
                ++end;
            const QVector<Change> run = changes.mid(i, end - i);
            if (change.isFolder)
                applyCreatedFolders(run);
            else
                applyCreatedFiles(run, added);
            i = end;
            continue;
        }
        if (change.kind == Change::Modified)
            applyModified(change);
        else if (change.kind == Change::Deleted)
            applyScannedDeletion(change);
        ++i;
    }
}

FolderWriter::NewDocuments::NewDocuments(FolderWriter& writer, bool besideTheWalk)
    : m_writer(writer)
    , m_besideTheWalk(besideTheWalk)
{
}

FolderWriter::NewDocuments::~NewDocuments()
{
    // Ended by a cancellation: the batches handed over still finish.
    for (const tasks::Task& batch : qAsConst(m_writing))
        batch.wait();
}

int FolderWriter::NewDocuments::nextBatchSize() const
{
    if (!m_besideTheWalk)
        return createdFilesBatchSize;
    // The first batches are small, so the writes start while the walk has barely begun, and
    // each is ready before the one ahead of it is written; later ones large enough that the
    // transactions' fixed costs vanish.
    return qMin(scanBatchSize, firstScanBatchSize << qMin(m_batches, 8));
}

void FolderWriter::NewDocuments::add(DocumentPtr document, FileKey file)
{
    m_documents.append(std::move(document));
    m_files.append(file);
    if (m_documents.size() >= nextBatchSize())
        handOver(false);
}

void FolderWriter::NewDocuments::finish()
{
    handOver(true);
}

void FolderWriter::NewDocuments::handOver(bool final)
{
    while (m_documents.size() >= nextBatchSize() || (final && !m_documents.isEmpty())) {
        const int size = nextBatchSize();
        ++m_batches;
        QList<DocumentPtr> batch;
        QVector<FileKey> files;
        if (m_documents.size() > size) {
            batch = m_documents.mid(0, size);
            m_documents.erase(m_documents.begin(), m_documents.begin() + size);
            files = m_files.mid(0, size);
            m_files.remove(0, size);
        } else {
            batch.swap(m_documents);
            files.swap(m_files);
        }
        if (!m_besideTheWalk) {
            m_writer.addAndMark(batch, files);
            continue;
        }
        m_writing.append(tasks::Task::run(
            [writer = &m_writer, batch, files](
                const tasks::CancellationToken&) mutable { writer->addAndMark(batch, files); },
            {}, &m_writer.m_addPool));
    }
    // A walk far ahead of the writes waits for them, so the documents held stay few; two batches
    // beyond the two being prepared and written keep the writes from waiting for the walk.
    constexpr int maxBatchesAhead = 2;
    while (!m_writing.isEmpty() && (final || m_writing.size() > maxBatchesAhead)) {
        m_writing.first().wait();
        m_writing.removeFirst();
    }
}

FolderWriter::HeldWrite FolderWriter::writeWhileHeld(const std::function<bool()>& write,
    const std::function<bool()>& ended, model::DomainModel& model, const core::logging::LoggerPtr& logger,
    const QString& what, const QString& andThen)
{
    bool waited = false;
    while (!write()) {
        if (ended())
            return HeldWrite::Ended;
        if (!model.wasLastWriteBusy())
            return HeldWrite::Failed;
        // Each try already waits a while for the database; it goes on until the holder lets go.
        if (!waited) {
            VAJ_LOG(logger, Warn)
                << "The database is held by another program: kept and written once it is free, " + andThen
                    + ": " + what;
        }
        waited = true;
    }
    if (waited) {
        VAJ_LOG(logger, Info) << "The database is free again, written: " + what;
    }
    return HeldWrite::Written;
}

bool FolderWriter::writeOnceFree(const std::function<bool()>& write, const QString& what)
{
    // Stopped: the next start's rescan finds what it would have written.
    const HeldWrite outcome = writeWhileHeld(
        write, [this] { return stopped(); }, *m_model, m_logger, what, "before the changes after it");
    if (outcome == HeldWrite::Failed) {
        VAJ_LOG(m_logger, Warn) << "Could not write " + what + "; left to the next rescan";
    }
    return outcome == HeldWrite::Written;
}

void FolderWriter::addAndMark(QList<DocumentPtr>& documents, const QVector<FileKey>& files)
{
    // Stopped: the next start's rescan finds them.
    if (documents.isEmpty() || stopped())
        return;
    const QString what = QStringLiteral("%1 new documents in %2")
                             .arg(documents.size())
                             .arg(QFileInfo(documents.first()->sourcePath()).path());
    if (!writeOnceFree([&] { return m_model->addDocuments(documents, background); }, what))
        return;
    for (int i = 0; i < documents.size(); ++i) {
        const DocumentPtr& document = documents.at(i);
        if (document->id() == 0)
            continue;
        const FileKey file = files.value(i);
        if (file.inode == 0) {
            writeMark(document->sourcePath(), document->id());
            continue;
        }
        // Files renamed since they were read (a rotation just after they came) would otherwise
        // carry each other's marks, and the next start would give each the other's document.
        throwIfStopped();
        if (m_identity->writeIdIfSame(document->sourcePath(), document->id(), file.device, file.inode))
            continue;
        VAJ_LOG(m_logger, Debug) << QStringLiteral(
            "The file of document %1 moved on before it was marked, marked where its move takes it: %2")
                                        .arg(document->id())
                                        .arg(document->sourcePath());
        std::lock_guard<std::mutex> lock(m_unmarkedLock);
        if (m_unmarked.size() > 10000)
            m_unmarked.clear(); // the next start's rescan marks what is left
        m_unmarked.insert(document->id(), file);
    }
}

void FolderWriter::markMovedOnFile(quint64 documentId, const QString& filePath)
{
    FileKey file;
    {
        std::lock_guard<std::mutex> lock(m_unmarkedLock);
        const auto it = m_unmarked.constFind(documentId);
        if (it == m_unmarked.constEnd())
            return;
        file = *it;
    }
    // Another file at its path: a later move's update tries again.
    if (!m_identity->writeIdIfSame(filePath, documentId, file.device, file.inode))
        return;
    std::lock_guard<std::mutex> lock(m_unmarkedLock);
    m_unmarked.remove(documentId);
}

FolderWriter::FileKey FolderWriter::fileKey(const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return { quint64(st.st_dev), quint64(st.st_ino) };
}

DocumentPtr FolderWriter::createDocument(quint64 folderId, const QFileInfo& file)
{
    if (!m_model->isFileTypeSupported(file))
        return {};
    DocumentPtr document(new model::Document(file));
    document->setFolderId(QVariant(folderId));
    return document;
}

DocumentPtr FolderWriter::createDocument(quint64 folderId, const Change& created)
{
    // What the document made from the file itself would hold, from the facts the listing read.
    const QFileInfo info(created.path); // names only: no look at the file
    if (!m_model->isFileTypeSupported(info))
        return {};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(created.modifiedMs, Qt::UTC);
    DocumentPtr document(new model::Document);
    document->setName(info.completeBaseName());
    document->setFileName(document->name());
    document->setFileExtension(info.suffix());
    document->setFileModified(modified);
    document->setFileCreated(QDateTime::fromMSecsSinceEpoch(created.createdMs, Qt::UTC));
    document->setDocumentDate(modified);
    document->setFileSize(QVariant(created.size));
    document->setSourcePath(info.absoluteFilePath());
    document->setBlobUrl(model::fileUrl(document->sourcePath()));
    document->setImportDate(now);
    document->setDownloaded(now);
    document->setLastAccess(now);
    document->setFolderId(QVariant(folderId));
    return document;
}

void FolderWriter::clearFolderPath(const QString& folderPath, quint64 keepId)
{
    const FolderPtr old = m_model->getFolderByFullPath(folderPath);
    if (!old || old->id() == keepId)
        return;
    // [fullPath] is unique and deleted rows keep theirs: the old row moves aside.
    if (!old->deleted())
        deleteFolderNow(old->id(), folderPath);
    throwIfStopped();
    const QString aside = QStringLiteral(":deleted:%1:%2").arg(old->id()).arg(folderPath);
    writeOnceFree([&] { return m_model->renameFolder(*old, aside, background); },
        QStringLiteral("the old record of folder %1 set aside: %2").arg(old->id()).arg(folderPath));
}

bool FolderWriter::renameFolderTo(model::Folder& folder, const QString& newPath)
{
    clearFolderPath(newPath, folder.id());
    throwIfStopped();
    return writeOnceFree([&] { return m_model->renameFolder(folder, newPath, background); },
        QStringLiteral("the rename of folder %1 to %2").arg(folder.id()).arg(newPath));
}

bool FolderWriter::restoreFolderNow(quint64 folderId, const QString& folderPath, int asRoot)
{
    throwIfStopped();
    return writeOnceFree([&] { return m_model->restoreFolder(folderId, asRoot); },
        QStringLiteral("the return of folder %1: %2").arg(folderId).arg(folderPath));
}

bool FolderWriter::restoreDocumentNow(quint64 documentId, const QString& filePath)
{
    throwIfStopped();
    return writeOnceFree([&] { return m_model->restoreDocument(documentId, background); },
        QStringLiteral("the return of document %1 from the trash: %2").arg(documentId).arg(filePath));
}

FolderPtr FolderWriter::addFolderRecord(const QString& folderPath)
{
    const QFileInfo info(folderPath);
    const FolderPtr parent = m_model->getFolderByFullPath(QFileInfo(info.absolutePath()).canonicalFilePath());
    if (FolderPtr old = m_model->getFolderByFullPath(folderPath)) {
        // A row of an earlier folder at this path comes back to life for the new one.
        if (old->deleted() && !restoreFolderNow(old->id(), folderPath, folderPath == m_root ? 1 : 0))
            return {};
        old->setDeleted(false);
        if (parent && !sameFolderId(old->parentId(), parent->id())) {
            throwIfStopped();
            writeOnceFree([&] { return m_model->renameFolder(*old, folderPath, background); },
                QStringLiteral("the move of folder %1 to %2").arg(old->id()).arg(folderPath));
        }
        writeMark(folderPath, old->id());
        return old;
    }
    FolderPtr folder(new model::Folder);
    folder->setName(info.fileName());
    folder->setFullPath(folderPath);
    folder->setDeleted(false);
    if (parent)
        folder->setParentId(parent->id());
    throwIfStopped();
    if (!writeOnceFree(
            [&] { return m_model->addFolder(*folder, background); }, "the new folder " + folderPath)
        || folder->id() == 0)
        return {};
    writeMark(folderPath, folder->id());
    return folder;
}

void FolderWriter::handleNewFolder(const QFileInfo& info)
{
    const QString folderPath = info.absoluteFilePath();
    if (takeFolder(folderPath))
        scanFolder(folderPath, stopToken());
}

FolderPtr FolderWriter::takeFolder(const QString& folderPath)
{
    if (!isReadableItem(folderPath, true))
        return {};
    if (const quint64 id = m_identity->readId(folderPath)) {
        if (const FolderPtr known = m_model->getFolderById(id)) {
            if (known->deleted()) {
                restoreFolderNow(id, folderPath, 0);
                known->setDeleted(false);
            }
            if (folderPath == known->fullPath())
                return known; // came back where it was
            if (!QFileInfo(known->fullPath()).isDir()) {
                renameFolderTo(*known, folderPath); // moved here
                return known;
            }
            removeMarks(folderPath); // a copy of a folder still elsewhere
        }
    }
    return addFolderRecord(folderPath);
}

void FolderWriter::applyModified(const Change& change)
{
    if (stopped())
        return;
    const QString& modifiedFile = change.path;
    const QFileInfo file(modifiedFile);
    if (change.scanned && !file.exists()) {
        // Gone since its folder was listed: its rename's own change, or the rescan that follows a
        // lost one, takes it where it is now. An update for the old path would replace theirs.
        m_outdatedListings.insert(file.path());
        return;
    }
    if (change.isFolder && file.isDir()) {
        // A rescan found the folder's record at its path under another mark or none.
        writeMark(modifiedFile, change.recordId);
        return;
    }
    if (file.isDir() || isIgnored(file.absoluteFilePath()) || !m_model->isFileTypeSupported(file))
        return;
    {
        // Waiting to be added: it is read when it is added.
        std::lock_guard<std::mutex> lock(m_createdLock);
        if (m_createdFiles.contains(file.absoluteFilePath()))
            return;
    }
    const QString canonical = file.canonicalFilePath();
    const QString filePath = canonical.isEmpty() ? modifiedFile : canonical;
    // A rescan names the record it compared the file with, whose path may be the old one.
    const DocumentPtr document
        = change.recordId ? m_model->getDocumentById(change.recordId) : documentNowAt(filePath);
    const FolderPtr folder = m_model->getFolderByFullPath(file.absolutePath());
    if (document && !document->deletedAt().isValid()) {
        if (change.scanned) {
            if (takeReplacingFile(file, document, folder))
                return;
            // The document's own file may be found elsewhere later in the walk.
            if (m_identity->readId(filePath) != document->id()) {
                m_namedInScan.append({ document->id(), filePath, folder });
                return;
            }
        }
        checkMark(filePath, document);
        // A rescan's file has settled: its update is not put off.
        scheduleUpdate(folder, document, file, change.scanned);
    } else if (folder && isRegularFile(file) && !m_changes.isRescanQueued()) {
        // Its creation came while it could not be taken (its folder was being renamed, or the file
        // arrived under another name): it is taken now. A rescan on its way finds it anyway.
        VAJ_LOG(m_logger, Debug) << "Unknown file was modified, taken as new: " + canonical;
        handleNewFile(file);
    } else {
        VAJ_LOG(m_logger, Debug) << "Unknown file was modified, probably race condition: " + canonical;
    }
}

void FolderWriter::scheduleUpdate(
    FolderPtr folder, DocumentPtr document, const QFileInfo& file, bool immediate)
{
    if (stopped() || !document)
        return;
    const quint64 id = document->id();
    bool armTimer = false;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        auto old = m_pending.find(id);
        if (old != m_pending.end()) {
            old->source.cancel();
            m_pending.erase(old);
        }
        PendingUpdate entry;
        entry.serial = ++m_nextSerial;
        entry.folder = std::move(folder);
        entry.document = std::move(document);
        entry.file = file;
        m_pendingPaths.insert(file.absoluteFilePath(), id);
        if (immediate) {
            submitUpdate(entry);
        } else {
            entry.due = QDateTime::currentMSecsSinceEpoch() + m_updateDelayMs;
            armTimer = true;
        }
        m_pending.insert(id, entry);
    }
    // Debounced updates wait on this thread's timer, never asleep on a pool thread.
    if (armTimer)
        tellHost("submitDueUpdates");
}

void FolderWriter::submitUpdate(PendingUpdate& entry)
{
    entry.submitted = true;
    Change change { Change::ApplyUpdate, {}, {} };
    change.documentId = entry.document->id();
    change.serial = entry.serial;
    enqueue(std::move(change));
}

void FolderWriter::applyUpdate(quint64 documentId, quint64 serial)
{
    FolderPtr folder;
    DocumentPtr document;
    QString filePath;
    tasks::CancellationToken token;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.constFind(documentId);
        // A newer change of the document replaced this update, or its file was deleted.
        if (it == m_pending.constEnd() || it->serial != serial)
            return;
        folder = it->folder;
        document = it->document;
        filePath = it->file.absoluteFilePath();
        token = it->source.token();
    }
    if (QFileInfo::exists(filePath) && mayHaveNewContent(*document, filePath)) {
        // Read on the pool; the writer goes on with the other changes and writes this update
        // when the hash is back.
        startHashing(documentId, serial, filePath, token);
        return;
    }
    try {
        updateFromFile(token, folder, document, filePath, nullptr);
    } catch (const tasks::OperationCanceled&) {
        return; // replaced while it was written; a stop also ends the writer
    }
    finishUpdate(documentId, serial);
}

void FolderWriter::finishUpdate(quint64 documentId, quint64 serial)
{
    std::lock_guard<std::mutex> lock(m_pendingLock);
    const auto it = m_pending.find(documentId);
    if (it != m_pending.end() && it->serial == serial)
        m_pending.erase(it);
    if (m_pending.isEmpty())
        m_pendingPaths.clear();
}

bool FolderWriter::mayHaveNewContent(const model::Document& document, const QString& filePath) const
{
    const QDateTime modified = model::fileTimeUtc(filePath);
    if (!document.fileModified().isValid() || document.fileModified() < modified)
        return true;
    bool sized = false;
    const qint64 size = document.fileSize().toLongLong(&sized);
    return !sized || size != QFileInfo(filePath).size();
}

void FolderWriter::startHashing(
    quint64 documentId, quint64 serial, const QString& filePath, const tasks::CancellationToken& token)
{
    const tasks::Task hashing = ContentHashStage::start(documentId, serial, filePath, token,
        [self = shared_from_this()](Change hashed) { self->enqueue(std::move(hashed)); });
    std::lock_guard<std::mutex> lock(m_pendingLock);
    const auto it = m_pending.find(documentId);
    if (it != m_pending.end() && it->serial == serial)
        it->hashing = hashing;
}

void FolderWriter::applyHashed(const Change& hashed)
{
    FolderPtr folder;
    DocumentPtr document;
    QString filePath;
    tasks::CancellationToken token;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.find(hashed.documentId);
        if (it == m_pending.end() || it->serial != hashed.serial)
            return;
        it->hashing = tasks::Task();
        folder = it->folder;
        document = it->document;
        filePath = it->file.absoluteFilePath();
        token = it->source.token();
    }
    const helper::StillFileHash& content = hashed.hashed;
    if (content.status == helper::StillFileHash::Changed
        && retryHashLater(hashed.documentId, hashed.serial, filePath))
        return;
    try {
        updateFromFile(token, folder, document, filePath,
            content.status == helper::StillFileHash::Hashed ? &content : nullptr);
    } catch (const tasks::OperationCanceled&) {
        return;
    }
    finishUpdate(hashed.documentId, hashed.serial);
}

bool FolderWriter::retryHashLater(quint64 documentId, quint64 serial, const QString& filePath)
{
    int retry = 0;
    qint64 delay = 0;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        const auto it = m_pending.find(documentId);
        if (it == m_pending.end() || it->serial != serial)
            return true; // replaced meanwhile: the newer update reads the file
        retry = ++it->changedWhileHashed;
        delay = ContentHashStage::retryDelayMs(retry);
        if (delay >= 0) {
            it->submitted = false;
            it->due = QDateTime::currentMSecsSinceEpoch() + delay;
        }
    }
    if (delay < 0) {
        VAJ_LOG(m_logger, Warn) << QStringLiteral(
            "The file kept changing while it was read, %1 times: its document keeps its content as "
            "it was until the file changes again: %2")
                                       .arg(retry)
                                       .arg(filePath);
        return false;
    }
    VAJ_LOG(m_logger, Debug) << QStringLiteral("The file changed while it was read, read again in %1 ms: %2")
                                    .arg(delay)
                                    .arg(filePath);
    tellHost("submitDueUpdates");
    return true;
}

qint64 FolderWriter::submitDueUpdates()
{
    if (stopped())
        return -1;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 next = std::numeric_limits<qint64>::max();
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->submitted)
                continue;
            if (it->due <= now)
                submitUpdate(*it);
            else
                next = qMin(next, it->due);
        }
    }
    return next == std::numeric_limits<qint64>::max() ? -1 : qMax<qint64>(0, next - now);
}

QByteArray FolderWriter::hashFile(const QString& filePath, const tasks::CancellationToken& token)
{
    return ContentHashStage::hashFile(filePath, token);
}

void FolderWriter::updateFromFile(const tasks::CancellationToken& token, const FolderPtr& folder,
    const DocumentPtr& document, const QString& filePath, const helper::StillFileHash* content)
{
    token.throwIfCanceled();
    const QFileInfo file(filePath);
    if (!file.exists())
        return;
    QMap<QString, QVariant> changes;
    const QString canonical = file.canonicalFilePath();
    // The content as the hash found it; an unreadable file keeps its old hash and time.
    if (content) {
        if (content->hash != document->hash()) {
            changes.insert(
                "fileModified", QDateTime::fromMSecsSinceEpoch(content->modifiedNs / 1000000, Qt::UTC));
            changes.insert("hash", content->hash);
            changes.insert("keloKitStatus", 0);
        }
        if (document->fileSize() != QVariant(content->size))
            changes.insert("fileSize", content->size);
    }
    token.throwIfCanceled();
    bool renamed = false;
    if (folder && !sameFolderId(document->folderId(), folder->id())) {
        VAJ_LOG(m_logger, Trace) << QStringLiteral("Re-parenting document to folder %1").arg(folder->id());
        token.throwIfCanceled();
        if (writeOnceFree([&] { return m_model->moveDocumentToFolder(*document, *folder, background); },
                QStringLiteral("the move of document %1 to the folder of %2")
                    .arg(document->id())
                    .arg(canonical)))
            document->setFolderId(folder->id());
        renamed = true;
    } else if (!folder) {
        VAJ_LOG(m_logger, Error) << "No parent folder found for moved document: " + canonical;
    }
    token.throwIfCanceled();
    if (file.completeBaseName() != document->fileName()) {
        changes.insert("fileName", file.completeBaseName());
        if (document->name() == document->fileName())
            changes.insert("name", file.completeBaseName());
        renamed = true;
    }
    const bool extensionChanged = file.suffix() != document->fileExtension();
    if (extensionChanged)
        changes.insert("fileExtension", file.suffix());
    if (extensionChanged || renamed || localPath(*document) != file.absoluteFilePath())
        changes.insert("blobUrl", QUrl::fromLocalFile(file.absoluteFilePath()));
    if (document->deletedAt().isValid())
        changes.insert("deletedAt", QDateTime());
    if (!changes.isEmpty()) {
        VAJ_LOG(m_logger, Trace) << "Updating document name: " + file.fileName();
        token.throwIfCanceled();
        writeOnceFree([&] { return m_model->updateDocument(document, changes, background); },
            QStringLiteral("the update of document %1 from %2").arg(document->id()).arg(canonical));
    }
    markMovedOnFile(document->id(), file.absoluteFilePath());
}

// ---- rescans ----

void FolderWriter::scanFolder(const QString& folderPath, const tasks::CancellationToken& token)
{
    Reconciler(*this).scan(folderPath, token);
}

} // namespace vaj::fswatch
