#pragma once

#include <QString>
#include <functional>

namespace vaj::helper {

// The content hash of a file taken only while the file stood still: a hash of bytes that were
// still being written must never name the file's content.
struct StillFileHash
{
    enum Status {
        Hashed, // the file stood still while it was read: hash, size and modifiedNs describe it
        // written, resized, touched or replaced while it was read, or held open for writing:
        // try again later
        Changed,
        Missing,
        Unreadable,
        Canceled
    };
    Status status = Unreadable;
    QString hash;
    qint64 size = -1;
    qint64 modifiedNs = 0; // since the epoch
};

// Reads and hashes the file, comparing the same file's size and modification time (to the
// nanosecond) before and after the read, and that the path still names that file; a file that
// some process holds open for writing, before or after the read, does not stand still. canceled, when
// given, is asked between pieces, so a large file is not read to its end once it says true.
StillFileHash hashStillFile(const QString& path, const std::function<bool()>& canceled = {});

} // namespace vaj::helper
