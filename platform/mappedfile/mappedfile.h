#pragma once

#include <QString>
#include <QtGlobal>

namespace vaj::platform {

// A whole file mapped read-only into memory. Another process may truncate the file while it
// is mapped; touching a page past the new end then raises SIGBUS, which would kill the process.
// Every access therefore goes through guarded(), which turns that signal into a false result.
// open() and the destructor need the object to themselves; its const members may run on
// several threads at once.
class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file as it is now; an empty file maps nothing and succeeds.
    bool open(const QString& path, QString* error = nullptr);
    bool isOpen() const { return m_fd >= 0; }
    // The size at open(); the file itself may since have grown or shrunk.
    qint64 size() const { return m_size; }

    // Runs scan over the bytes [offset, offset + length) of the mapping. scan must hold no
    // object with a destructor of its own: when the file has shrunk below a byte it
    // reads, the scan is abandoned at that read and the call returns false. (It may call
    // functions that do not read the mapping, such as appending to a vector owned elsewhere.)
    using Scan = void (*)(const char* bytes, qint64 length, void* context);
    bool guarded(qint64 offset, qint64 length, Scan scan, void* context) const;
    // Copies the bytes into out (length bytes); false when they lie outside the mapping or the
    // file shrank below them (out then holds what was read before).
    bool read(qint64 offset, qint64 length, char* out) const;
    // Reads through the file itself rather than the mapping (no page-table work for data read
    // once): the bytes read, fewer at the file's current end, -1 on an error.
    qint64 readFile(qint64 offset, qint64 length, char* out) const;

private:
    void close();

    int m_fd = -1;
    const char* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace vaj::platform
