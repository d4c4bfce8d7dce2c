#pragma once

#include "change.h"
#include "internal/identificationstrategy.h"
#include "model/document.h"
#include "model/folder.h"
#include "pendingchanges.h"
#include "platform/tasks/tasks.h"
#include "vaj/core/logging/logger.h"
#include "vaj/core/logging/logstream.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QThreadPool>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace vaj::model {
class DomainModel;
}

namespace vaj::fswatch {

class Reconciler;
struct FolderListing;

// The serial applier of one watched tree, the only writer of its records and marks. Thread: its
// turns run one after the other on the task scheduler; enqueue() is called from the watcher's
// thread (live changes, due updates) and from the content-hash stage's pool (contenthashstage.h),
// and puts the change among the pending changes (pendingchanges.h), which coalesce and bound them.
// While the tree is monitored it takes the pending changes in order on the task scheduler and
// writes identity marks, documents and folders for live changes, rescans and document updates
// alike. A rescan that walks beside the writes also adds and marks its new documents on two threads
// of the writer's own pool, while the writer's turn waits for them; nothing else writes the tree's
// marks then. Its task holds it, so a stop that gives up waiting leaves nothing it uses freed; once
// stopped it writes nothing more, and a writer made for the next start begins only after it has
// ended.
class FolderWriter : public std::enable_shared_from_this<FolderWriter>
{
    // Rescans write through the writer's records, on the writer's turn.
    friend class Reconciler;

public:
    using IdentityStrategyPtr = QSharedPointer<internal::IdentificationStrategy>;
    using NameFiltersPtr = QSharedPointer<QStringList>;

    struct Setup
    {
        QString rootPath;
        model::DomainModel* model = nullptr;
        IdentityStrategyPtr identity;
        core::logging::LoggerPtr logger;
        NameFiltersPtr nameFilters;
        // How many changes may wait before they are dropped for a rescan; 0: the default bound.
        int pendingChangesLimit = 0;
        int updateDelayMs = 0;
        // Told on its thread to time the collection of created files ("startCreatedFilesWindow")
        // and the debounced updates ("submitDueUpdates"), until the writer is stopped.
        QObject* host = nullptr;
        // The writer before this one, which this one starts after.
        tasks::Task previous;
        // Paths already warned about, so a warning is not repeated by a restart.
        QSet<QString> warned;
    };

    // Files created within this time are added with one write (a copy of many files, an unpacked
    // archive).
    static constexpr int createdFilesWindowMs = 100;

    explicit FolderWriter(Setup setup);
    ~FolderWriter();

    const QString& rootPath() const { return m_root; }
    void setUpdateDelay(int ms) { m_updateDelayMs = ms; }

    // Queues a change; dropped once stopped. A queue grown past its bound is dropped for one
    // rescan of the tree, which finds on disk what the changes said.
    void enqueue(Change change);
    // Hands the updates that are due to the writer; the time until the next is due, or -1.
    qint64 submitDueUpdates();
    // Whether every change queued is written and no update or created file waits.
    bool isIdle();
    // Drops what waits, asks the running change to end and waits for it at most waitMs; whether
    // it ended.
    bool stop(int waitMs);
    // The last task of the writer, which a later writer starts after.
    tasks::Task lastTask();
    // The paths warned about; read once the writer has ended.
    QSet<QString> warned() const { return m_warned; }

    // SHA-512 of the file's bytes in lower-case hexadecimal, as the content-hash stage reads it.
    static QByteArray hashFile(const QString& path, const tasks::CancellationToken& token = {});

    enum class HeldWrite { Written, Failed, Ended };
    // Makes write until it is written, while it fails only because the database stays busy
    // (another program holding its write lock), saying once in the log that it is kept (what names
    // it, andThen what waits for it) and then that it was written. Failed on another failure, Ended
    // once ended says so.
    static HeldWrite writeWhileHeld(const std::function<bool()>& write, const std::function<bool()>& ended,
        model::DomainModel& model, const core::logging::LoggerPtr& logger, const QString& what,
        const QString& andThen);

private:
    // Which file a new document was made from (0, 0 when unknown), so that its mark goes on that
    // file and on no other one renamed over its path meanwhile.
    struct FileKey
    {
        quint64 device = 0;
        quint64 inode = 0;
    };
    static FileKey fileKey(const QString& path);

    // New documents of the writer, added with one write per batch and then marked. A rescan's
    // batches are written beside its walk, a few at most ahead of it, so few documents are held;
    // a live burst's are written one after the other before the next change is taken.
    class NewDocuments
    {
    public:
        NewDocuments(FolderWriter& writer, bool besideTheWalk);
        ~NewDocuments();
        NewDocuments(const NewDocuments&) = delete;
        NewDocuments& operator=(const NewDocuments&) = delete;

        void add(model::DocumentPtr document, FileKey file);
        // Writes what is left and waits until every batch is added and marked.
        void finish();

    private:
        int nextBatchSize() const;
        void handOver(bool final);

        FolderWriter& m_writer;
        const bool m_besideTheWalk;
        QList<model::DocumentPtr> m_documents;
        QVector<FileKey> m_files; // of m_documents, in their order
        QList<tasks::Task> m_writing;
        int m_batches = 0;
    };
    friend class NewDocuments;

    struct PendingUpdate
    {
        quint64 serial = 0;
        tasks::CancellationTokenSource source;
        bool submitted = false; // handed to the writer
        qint64 due = 0; // ms since the epoch, for updates still waiting
        model::FolderPtr folder;
        model::DocumentPtr document;
        QFileInfo file;
        // The file being hashed on the pool; the update is written once its hash is back.
        tasks::Task hashing;
        // Hashes given up because the file changed while it was read, since the last event.
        int changedWhileHashed = 0;
    };

    bool stopped() const { return m_stopped.load(); }
    // Once stopped the writer writes nothing more: every write of a record or a mark is an
    // interruption point.
    void throwIfStopped() const;
    void writeMark(const QString& path, quint64 id);
    void removeMarks(const QString& path);
    // The token a stop cancels, for work of the writer's turn that was not handed one.
    tasks::CancellationToken stopToken();
    // Asks the host to run slot on its thread, unless the writer is stopped.
    void tellHost(const char* slot);
    void writeChanges(const tasks::CancellationToken& token);
    void apply(const Change& change, const tasks::CancellationToken& token);
    void applyCreated(const QString& newFile);
    void applyModified(const Change& change);
    void applyMoved(const QString& oldPath, const QString& newPath);
    void applyDeleted(const QString& deletedPath);
    // The live document whose update waits to take the file at filePath (moved there, its record
    // not yet following), if any; the latest one when several were.
    model::DocumentPtr movedDocumentAt(const QString& filePath);
    // The live document whose file is at filePath as the changes taken so far leave it: one moved
    // there, else the one recorded there unless its file moved on.
    model::DocumentPtr documentNowAt(const QString& filePath);
    // Whether the document recorded at filePath waits to take a file elsewhere (moved on).
    bool hasMovedOn(quint64 documentId, const QString& filePath);
    // Where the document's file is as the changes taken so far leave it: where its waiting update
    // takes it, else where it is recorded.
    QString currentPath(const model::Document& document);
    // Whether a deletion of the item may be written: it is not the root and its folder is there.
    bool isParentPresent(const QString& itemPath) const;
    // A rescan's deletion, as the disk and the records are now: an item back on disk, or renamed
    // or moved since the folder was listed, stays.
    void applyScannedDeletion(const Change& change);
    // Whether the item's folder changed while the rescan read it: its deletion then waits for a
    // rescan of the folder, which is queued.
    bool holdBackScannedDeletion(const QString& itemPath);
    void applyUpdate(quint64 documentId, quint64 serial);
    // Writes the update whose file was hashed, unless a newer change of the document replaced it;
    // a file that changed while it was read is hashed again once it is quiet.
    void applyHashed(const Change& hashed);
    // Whether the file's content may differ from what the document holds: its time is newer or
    // its size differs (one long write keeps the time it began with).
    bool mayHaveNewContent(const model::Document& document, const QString& path) const;
    void startHashing(
        quint64 documentId, quint64 serial, const QString& path, const tasks::CancellationToken& token);
    // Puts the update off again after its file changed while it was read; false when it has been
    // tried too often, and the update goes without the content.
    bool retryHashLater(quint64 documentId, quint64 serial, const QString& path);
    // Erases the pending update unless a newer change replaced it.
    void finishUpdate(quint64 documentId, quint64 serial);
    // Applies a rescan's changes of one folder, in order; its new files' documents go to added.
    void writeScanned(const QVector<Change>& changes, NewDocuments& added);
    // Takes in created files, live or found by a rescan: each is decided by the mark it holds now
    // (moved here, a copy, or new) and the new ones are added in batches.
    void applyCreatedFiles(const QVector<Change>& created, NewDocuments& added);
    // Takes in created folders found by a rescan: records for the new ones, added together.
    void applyCreatedFolders(const QVector<Change>& created);
    void writeCreatedFiles();

    void handleNewFile(const QFileInfo& file);
    // Decides what a file carrying the mark id is, from what the disk holds now: true when it was
    // taken as that document (moved here, put back); false when it is to be a new document (the
    // mark names no document, or one whose file is still elsewhere: a copy), its mark removed.
    bool takeMarkedFile(const QFileInfo& file, quint64 id, const model::FolderPtr& folder);
    // Whether the file at filePath, carrying the mark of the live document origin, is a copy of
    // it: the document's own file is still in its place with the same mark. Otherwise the file was
    // moved here, also when another file took the document's place (a swap, a rotation).
    bool isCopyOf(const model::Document& origin, const QString& filePath);
    // Whether the file at path is the document's own, carrying its mark: a rename or deletion of
    // that path taken now is older than what the writer has already found there.
    bool isStillAt(const model::Document& document, const QString& path);
    // Takes a document in the trash back for the file that carries its mark, which a rescan found
    // at another document's path. False when the mark names no document in the trash.
    bool restoreMarkedFromTrash(const model::FolderPtr& folder, const QFileInfo& file);
    // Gives the file at filePath the mark of its document when it carries another (a copy whose
    // mark was set after it became a document) or none.
    void checkMark(const QString& filePath, const model::DocumentPtr& document);
    // Whether an item can be taken; when not, logged once per path: a name that is not valid
    // UTF-8 (no path this program can store names it), or an item it may not read.
    bool isStorableName(const QString& path);
    bool isReadableItem(const QString& path, bool folder);
    void warnOnce(const QString& path, const QString& text);
    // Warns once for each item of folder whose name is not valid UTF-8 and decodes as decodedName.
    void warnUnstorable(const QString& folder, const QString& decodedName);
    void reportLeftOut(const QString& folderPath, const FolderListing& listing);
    // A change of a path already gone whose directory is gone too: the directory was renamed
    // away (or deleted) before its changes arrived.
    void noteVanished(const QString& path);
    void noteVanishedFolder(const QString& folder);
    // Whether changes below oldPath were lost that way; forgets them.
    bool takeVanished(const QString& oldPath);
    // Created files waiting below a renamed folder follow it.
    void rebaseCreatedFiles(const QString& oldPath, const QString& newPath);
    // So do the files of the document updates that wait.
    void rebasePendingUpdates(const QString& oldPath, const QString& newPath);
    void handleNewFolder(const QFileInfo& folder);
    // The record of a folder found on disk, decided by its mark: the folder moved here, or a new
    // record (no mark, or a copy of a folder still elsewhere).
    model::FolderPtr takeFolder(const QString& folderPath);
    void handleMovedFile(const QString& oldPath, const QString& newPath);
    // A file renamed over another document's file: that document's file is gone, and with it
    // the document, unless it is the one moved.
    void deleteReplacedDocument(const QString& filePath, quint64 movedId);
    void trashReplacedDocument(const model::DocumentPtr& replaced, quint64 movedId, const QString& filePath);
    // A rescan found the file of the document named at its path carrying the mark of another
    // document, whose own file is gone: renamed over it while not watched. That document takes the
    // file, and the one named goes to the trash once the walk has ended, unless its own file was
    // found elsewhere meanwhile (renamed away first); whether it was so.
    bool takeReplacingFile(
        const QFileInfo& file, const model::DocumentPtr& named, const model::FolderPtr& folder);
    // Trashes the documents that the rescan found replaced, as the walk left them.
    void trashReplacedDocuments();
    // Decides the files a rescan found at the paths of their documents with another mark or none,
    // once the walk has ended: a document whose own file the walk found elsewhere follows it, and
    // the file at its old path becomes a new document; otherwise the document keeps the file.
    void settleNamedFiles(NewDocuments& added);
    // Before a folder's records are deleted: documents below it whose files were taken elsewhere
    // (moved out before the folder went), and whose updates wait, are moved to their new folders
    // first, so the deletion takes only what is gone. False when one could not be moved.
    bool moveOutTakenDocuments(const model::Folder& folder);
    void handleMovedFolder(const QString& oldPath, const QString& newPath);
    model::DocumentPtr createDocument(quint64 folderId, const QFileInfo& file);
    // The same document made from the facts a rescan's listing read.
    model::DocumentPtr createDocument(quint64 folderId, const Change& created);
    void scheduleUpdate(
        model::FolderPtr folder, model::DocumentPtr document, const QFileInfo& file, bool immediate);
    void submitUpdate(PendingUpdate& entry);
    // Writes what the file says of the document; its content (hash, size, time) only from a hash
    // of the file taken while it stood still.
    void updateFromFile(const tasks::CancellationToken& token, const model::FolderPtr& folder,
        const model::DocumentPtr& document, const QString& path, const helper::StillFileHash* content);
    // Brings the records below path in line with the disk.
    void scanFolder(const QString& path, const tasks::CancellationToken& token);
    // Adds documents with one write and marks their files, those still at their paths.
    void addAndMark(QList<model::DocumentPtr>& documents, const QVector<FileKey>& files);
    // Makes one write of the writer (what names it for the log). One that failed only because the
    // database stayed busy (another program holding its write lock) is kept and made again until
    // the database is free, so what it writes does not wait for the next start's rescan. The
    // writer's turn waits for it meanwhile: the changes that came after it are written after it.
    // False when it failed otherwise (left to the next rescan) or the writer was stopped.
    bool writeOnceFree(const std::function<bool()>& write, const QString& what);
    // Marks the file of a document that was not at its path when it was added, once an update
    // finds it at filePath.
    void markMovedOnFile(quint64 documentId, const QString& filePath);
    // A folder record for a directory that has none with its id: an old row at its path is revived.
    model::FolderPtr addFolderRecord(const QString& path);
    // Gives a row at path that is not keepId a path of its own, so another folder can take path.
    void clearFolderPath(const QString& path, quint64 keepId);
    bool renameFolderTo(model::Folder& folder, const QString& newPath);
    // Bring a folder or a document back from the deleted ones (kept until the database is free, as
    // writeOnceFree says); whether it was written.
    bool restoreFolderNow(quint64 folderId, const QString& folderPath, int asRoot);
    bool restoreDocumentNow(quint64 documentId, const QString& filePath);
    // Deletes the folder's records with their documents, and a document, before the writer goes on
    // (kept until the database is free, as writeOnceFree says).
    void deleteFolderNow(quint64 folderId, const QString& folderPath);
    void deleteDocumentNow(model::Document& document);
    // Whether a path lies below the root in a folder or file whose name begins with ".".
    bool isIgnored(const QString& path) const;

    const QString m_root;
    model::DomainModel* const m_model;
    const IdentityStrategyPtr m_identity;
    const core::logging::LoggerPtr m_logger;
    const NameFiltersPtr m_nameFilters;
    std::atomic<int> m_updateDelayMs;
    std::atomic<bool> m_stopped { false };

    std::mutex m_hostLock;
    QObject* m_host;

    // Paths already warned about, and directories gone before their changes arrived (writer only).
    QSet<QString> m_warned;
    QSet<QString> m_vanishedDirs;
    // Folder records a rescan's changes just added: they hold no documents or folders yet, which
    // the rescan need not read back while its new documents are being written (writer only).
    QSet<quint64> m_freshFolders;
    // Folders whose listing a rescan found out of date while writing its changes (a file listed
    // there was gone, renamed or deleted since): the rescan writes no deletion of a document there,
    // which may be that file under its new name; a rescan of the folder decides (writer only).
    QSet<QString> m_outdatedListings;
    // Documents whose files a rescan found replaced by another document's: trashed when its walk
    // has ended (writer only).
    struct ReplacedDocument
    {
        quint64 replacedId = 0;
        quint64 movedId = 0;
        QString filePath;
    };
    QVector<ReplacedDocument> m_replacedInScan;
    // Files a rescan found at their documents' paths with another mark or none: decided when its
    // walk has ended, whatever order it met them in (writer only).
    struct NamedFile
    {
        quint64 documentId = 0;
        QString filePath;
        model::FolderPtr folder;
    };
    QVector<NamedFile> m_namedInScan;
    // Folders found changing while they were listed, with how many listings in a row found so and
    // since when: a folder that never holds still keeps what it lacks without being listed again
    // and again (writer only).
    struct UnsettledListings
    {
        int count = 0;
        QElapsedTimer since;
    };
    QHash<QString, UnsettledListings> m_unsettledListings;

    // New documents whose files were renamed away before they could be marked: their moves bring
    // them to their files, whose updates mark them (the writer and the rescans' adding pool).
    std::mutex m_unmarkedLock;
    QHash<quint64, FileKey> m_unmarked;

    std::mutex m_pendingLock;
    QMap<quint64, PendingUpdate> m_pending;
    // The document whose pending update was last given each path, so a change of a path finds the
    // document moved there without walking every pending update; checked against m_pending.
    QHash<QString, quint64> m_pendingPaths;
    quint64 m_nextSerial = 0;

    // Files created by live events, collected for a short while and added together: path to the id
    // of its folder. Filled and emptied by the writer; the lock is for isIdle.
    std::mutex m_createdLock;
    QHash<QString, quint64> m_createdFiles;

    // The changes waiting for the writer, handed over in order (pendingchanges.h).
    PendingChanges m_changes;
    // The chain's last task writes until no change waits; the token is the one stopping cancels.
    // The lock guards both, and is held while a change is queued and the writer's turn asked for.
    std::mutex m_chainLock;
    tasks::Task m_chain;
    tasks::CancellationTokenSource m_chainSource;

    // Adds and marks the rescans' new documents while the walk goes on. Last, so it is gone, with
    // its tasks ended, before the members they use.
    QThreadPool m_addPool;
};

} // namespace vaj::fswatch
