#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <sys/stat.h>

namespace vaj::fswatch::internal {

// Marks files and folders with their database id so that they keep their identity across
// renames and moves, also while the program is not running. Implementations are thread-safe:
// folder watchers and background scans call them concurrently.
class IdentificationStrategy
{
public:
    virtual ~IdentificationStrategy() = default;
    // The id marked on path; 0 when there is none or it cannot be read.
    virtual quint64 readId(const QString& path) = 0;
    // readId of the entry entryName (encoded as the file system stores it) of the open directory
    // dirFd, whose whole path is path: cheaper where the directory can be used.
    virtual quint64 readIdAt(int dirFd, const char* entryName, const QString& path)
    {
        Q_UNUSED(dirFd)
        Q_UNUSED(entryName)
        return readId(path);
    }
    // Marks path with id; nothing happens when path does not exist.
    virtual void writeId(const QString& path, quint64 id) = 0;
    // Marks path with id only while it is still the file (device, inode) that was looked at: a
    // file renamed over path since then is another document's, or none's. Whether it was marked.
    virtual bool writeIdIfSame(const QString& path, quint64 id, quint64 device, quint64 inode)
    {
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || quint64(st.st_dev) != device
            || quint64(st.st_ino) != inode)
            return false;
        writeId(path, id);
        return true;
    }
    // Takes the mark off path and, for a folder, off everything below it.
    virtual void removeIds(const QString& path) = 0;
};

} // namespace vaj::fswatch::internal
