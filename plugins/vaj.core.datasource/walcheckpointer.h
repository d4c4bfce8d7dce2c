#pragma once

#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace vaj::datasource {

// Copies the write-ahead log of a database into the database file on a thread and connection of
// its own. SQLite's automatic checkpoint runs inside the commit that fills the log, so a large
// write (renaming a folder of thousands of documents) would also pay for the copy and its syncs
// while it holds the one connection's lock; here the copy runs beside the next users.
class WalCheckpointer
{
public:
    // Logs of at least this many pages are copied (SQLite's own automatic limit).
    static constexpr int pagesBeforeCheckpoint = 1000;

    // Opens a second connection to databasePath; see isOpen.
    explicit WalCheckpointer(const QByteArray& databasePath);
    // Waits for a running copy, then closes its connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // Takes over the automatic checkpoints of connection: after each commit its log size is
    // looked at and a copy is started when the log is long enough. Call release() before this
    // object goes, with the connection while it is still open (it gets SQLite's own automatic
    // checkpoints back) or with null when it was closed.
    void attach(sqlite3* connection);
    void release(sqlite3* openConnection);
    // Starts a copy unless one is already waiting.
    void request();

private:
    static int onCommit(void* self, sqlite3* connection, const char* schema, int pages);
    void run();

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace vaj::datasource
