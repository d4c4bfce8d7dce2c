#pragma once

#include "model/document.h"
#include "model/folder.h"
#include "model/storedfile.h"
#include "platform/tasks/tasks.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <dirent.h>
#include <memory>

namespace vaj::fswatch {

class VajFolderWatcher;
class NameMatcher;

struct ListedFile
{
    QString name;
    QByteArray encodedName;
    qint64 size = 0;
    qint64 modifiedMs = 0; // as QFileInfo::lastModified gives it
    qint64 createdMs = 0; // the birth time, or the modification time where none is kept
};

// One listing of a folder for a rescan: its readable regular files that the name filters let
// through and its readable directories, neither links nor hidden. Each entry costs one stat
// relative to the open folder instead of several lookups of its whole path; the folder stays open
// for the marks of the files until close().
struct FolderListing
{
    using File = ListedFile;
    QVector<File> files;
    QStringList folders;
    // Left out: names that are not valid UTF-8 (as decoded, with U+FFFD), and entries that may not
    // be read.
    QStringList unstorable;
    QStringList unreadableFiles;
    QStringList unreadableFolders;

    FolderListing() = default;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;
    ~FolderListing() { close(); }

    bool read(const QString& folderPath, const NameMatcher& filter);
    int fd() const;
    void close();

private:
    DIR* m_dir = nullptr;
};

// Walks a tree (the first scan, a rescan after lost changes, a folder moved in or renamed) and
// brings the folder and document records below it in line with the disk, through the watcher's
// writer: it runs only on the writer's turn.
class Reconciler
{
public:
    explicit Reconciler(VajFolderWatcher& watcher);

    void scan(const QString& path, const tasks::CancellationToken& token);

private:
    // What one rescan of a tree carries from folder to folder.
    struct ScanState
    {
        std::shared_ptr<NameMatcher> filter; // the name filters when the scan started
        // New files' documents, added together in batches.
        QList<model::DocumentPtr> newDocuments;
        // The record of the folder whose sub-folders are being scanned.
        model::FolderPtr parent;
        // The paths of the folder records below the scanned folder when the scan started
        // (pathsRecorded: they could be read), and the count of folder records added or moved
        // by this watcher then, plus the scan's own additions since.
        QSet<QString> recordedPaths;
        bool pathsRecorded = false;
        quint64 folderPathChanges = 0;
        // Records added together for the new sub-folders of a new folder, until scanned.
        QHash<QString, model::FolderPtr> madeFolders;
        // Batches being added and marked beside the walk, and how many were handed over.
        QList<tasks::Task> adding;
        int batches = 0;
        int nextBatchSize() const;

        ScanState() = default;
        ScanState(const ScanState&) = delete;
        ScanState& operator=(const ScanState&) = delete;
        // A scan ended by a cancellation still lets its batches finish.
        ~ScanState();
    };

    void scanFolder(const QString& path, const tasks::CancellationToken& token, ScanState& state);
    void addSubFolderRecords(const model::FolderPtr& parent, const QString& parentPath,
        const QStringList& names, ScanState& state);
    void compareDocuments(const model::FolderPtr& folder, const QString& path,
        const QList<model::StoredFile>& documents, const FolderListing& listing,
        const tasks::CancellationToken& token, ScanState& state);
    // Hands the collected documents to the adding pool; when final, waits until every batch of
    // the scan is added and marked.
    void addNewDocuments(ScanState& state, bool final);

    VajFolderWatcher& m_watcher;
};

} // namespace vaj::fswatch
