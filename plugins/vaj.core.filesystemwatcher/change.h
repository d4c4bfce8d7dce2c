#pragma once

#include <QString>

namespace vaj::fswatch {

// One entry of the folder watcher's queue: a typed change of the tree, as the change source or a
// rescan reports it, or the writer's own work that waited on the watcher's thread (created files
// collected, a debounced update due).
struct Change
{
    enum Kind { Created, Modified, Moved, Deleted, Overflow, AddCreatedFiles, ApplyUpdate };
    Kind kind;
    QString path; // the new path of a move
    QString oldPath;
    quint64 documentId = 0; // ApplyUpdate
    quint64 serial = 0;
};

} // namespace vaj::fswatch
