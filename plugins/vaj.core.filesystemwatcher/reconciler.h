#pragma once

#include "change.h"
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

class FolderWriter;
class NameMatcher;

struct ListedFile
{
    QString name;
    QByteArray encodedName;
    qint64 size = 0;
    qint64 modifiedMs = 0; // as QFileInfo::lastModified gives it
    qint64 createdMs = 0; // the birth time, or the modification time where none is kept
    quint64 device = 0; // which file it was, for its mark
    quint64 inode = 0;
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
    // Left out: names that are not valid UTF-8 (with their bad bytes escaped), and entries that
    // may not be read.
    QStringList unstorable;
    QStringList unreadableFiles;
    QStringList unreadableFolders;
    // The folder may have changed while it was read (its times differ before and after, or it
    // changed too shortly before for its times to tell): a file renamed meanwhile may be in the
    // listing under neither name, so nothing it lacks is taken as gone.
    bool changedWhileRead = false;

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

// For tests: called on the rescan's thread with each entry's name as a listing reads it, before
// it looks at the entry, so a test can change the folder while it is listed as a user may.
using ListingProbe = void (*)(const QString& folderPath, const QString& name);
void setListingProbe(ListingProbe probe);

// Walks a tree (the first scan, a rescan after lost changes, a folder moved in or renamed) and
// compares what the disk holds with the folder and document records below it. What differs it
// hands to the watcher's writer as typed changes, a folder's at a time, which the writer applies
// as it applies live changes: the writer decides what each item is. Runs on the writer's turn.
class Reconciler
{
public:
    explicit Reconciler(FolderWriter& writer);

    void scan(const QString& path, const tasks::CancellationToken& token);

private:
    struct ScanState;

    // folder: the record of path, when its parent's comparison found one.
    void scanFolder(const QString& path, model::FolderPtr folder, const tasks::CancellationToken& token,
        ScanState& state);
    // fresh: the folder's record was just added by the scan's changes.
    void compareFiles(const model::FolderPtr& folder, const QString& path, bool fresh,
        const FolderListing& listing, const tasks::CancellationToken& token, ScanState& state);
    // The records of the sub-folders, by name, once the changes of the folders listed are written.
    QHash<QString, model::FolderPtr> compareFolders(const model::FolderPtr& folder, const QString& path,
        bool fresh, const FolderListing& listing, const tasks::CancellationToken& token, ScanState& state);
    void write(QVector<Change>& changes, ScanState& state);

    FolderWriter& m_writer;
};

} // namespace vaj::fswatch
