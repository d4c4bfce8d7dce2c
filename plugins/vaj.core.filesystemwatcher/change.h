#pragma once

#include "util/hash/stillfile.h"

#include <QString>

namespace vaj::fswatch {

// One entry of the folder watcher's queue: a typed change of the tree, as the change source or a
// rescan reports it, or the writer's own work that waited on the watcher's thread (created files
// collected, a debounced update due) or on the pool (a document's file hashed).
struct Change
{
    enum Kind { Created, Modified, Moved, Deleted, Overflow, AddCreatedFiles, ApplyUpdate, Hashed };
    Kind kind;
    QString path; // the new path of a move
    QString oldPath;
    quint64 documentId = 0; // ApplyUpdate, Hashed
    quint64 serial = 0;

    // Set by a rescan, which compared the item on disk with the records: whether it is a folder,
    // and the record it was compared with (the document or folder modified or deleted; the folder
    // that holds a created item).
    bool scanned = false;
    bool isFolder = false;
    quint64 recordId = 0;
    // What the rescan's listing read of a created file, so the writer needs no second look.
    qint64 size = 0;
    qint64 modifiedMs = 0;
    qint64 createdMs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    // What hashing the document's file found (Hashed).
    helper::StillFileHash hashed {};
};

} // namespace vaj::fswatch
