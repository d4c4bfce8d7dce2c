#include "plugins/vaj.core.datasource/walcheckpointer.h"

#include "plugins/vaj.core.datasource/connectionqueries.h"

#include <cstring>
#include <sqlite3.h>

namespace vaj::datasource {

WalCheckpointer::WalCheckpointer(const QByteArray& databasePath)
{
    // No shared cache and no mutex of its own: this connection is only ever used by the thread.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // A connection learns that the database logs ahead when it first reads it; until then a
    // checkpoint finds no log.
    if (sqlite3_exec(db, queries::readJournalModeSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    m_db = db;
    m_thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    sqlite3_close(m_db);
}

void WalCheckpointer::attach(sqlite3* connection)
{
    if (m_db && connection)
        sqlite3_wal_hook(connection, &WalCheckpointer::onCommit, this);
}

void WalCheckpointer::release(sqlite3* openConnection)
{
    if (openConnection)
        sqlite3_wal_autocheckpoint(openConnection, pagesBeforeCheckpoint);
}

void WalCheckpointer::request()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_due)
            return;
        m_due = true;
    }
    m_wake.notify_one();
}

int WalCheckpointer::onCommit(void* self, sqlite3*, const char* schema, int pages)
{
    if (pages >= pagesBeforeCheckpoint && std::strcmp(schema, "main") == 0)
        static_cast<WalCheckpointer*>(self)->request();
    return SQLITE_OK;
}

void WalCheckpointer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_due || m_stop; });
        if (m_stop)
            return;
        m_due = false;
        lock.unlock();
        // Passive: copies what no reader still needs and never waits; the next commit asks again
        // for the rest.
        sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

} // namespace vaj::datasource
