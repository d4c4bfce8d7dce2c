#pragma once

#include "util/result/result.h"

#include <QByteArray>
#include <QString>

// Small values attached to a file or folder by name. Kept by rename on one file system; lost by
// plain copies, by saves through a temporary file and by moves across file systems. Symbolic
// links are followed, as opening the file would.
namespace vaj::platform::xattr {

enum class Status {
    Ok,
    NoAttribute, // the file exists but carries no such attribute
    NoFile, // nothing at the path
    Unsupported, // the file system keeps no user attributes (FAT, most NFS, older tmpfs)
    Failed // anything else: see errorCode()
};

// A failure carries the errno of the failed call as its code and its text.
using Result = vaj::util::Result<>;

// The kind of outcome, from the errno a failure carries.
Status status(const Result& result);

// Reads at most maxSize bytes; a longer value fails with ERANGE.
Result get(const QString& path, const QByteArray& name, QByteArray* value, int maxSize = 255);
// get for the entry entryName of the open directory dirFd, found without a lookup of its whole
// path where the kernel offers that (Linux 6.13); elsewhere path is read as get reads it.
Result getAt(int dirFd, const char* entryName, const QString& path, const QByteArray& name, QByteArray* value,
    int maxSize = 255);
Result set(const QString& path, const QByteArray& name, const QByteArray& value);
// followLinks false leaves the target of a symbolic link alone (tree walks).
Result remove(const QString& path, const QByteArray& name, bool followLinks = true);

} // namespace vaj::platform::xattr
