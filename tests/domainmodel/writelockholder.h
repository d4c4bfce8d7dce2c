#pragma once

#include <QByteArray>
#include <QSemaphore>
#include <QString>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace testing {

// A second connection that takes a database's write lock on a thread of its own and keeps it for
// a while, as another process would.
class WriteLockHolder
{
public:
    // begin and statement: how the transaction starts and what it does while it is held.
    WriteLockHolder(const QString& file, int holdMsec, const QByteArray& begin = "BEGIN IMMEDIATE",
        const QByteArray& statement = QByteArray())
    {
        QSemaphore locked;
        m_thread = std::thread([this, file, holdMsec, begin, statement, &locked] {
            sqlite3* db = nullptr;
            sqlite3_open(file.toUtf8().constData(), &db);
            m_ok = sqlite3_exec(db, begin.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
                && (statement.isEmpty()
                    || sqlite3_exec(db, statement.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
            locked.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMsec));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        locked.acquire();
    }
    ~WriteLockHolder() { m_thread.join(); }
    bool isLocked() const { return m_ok; }

private:
    std::thread m_thread;
    std::atomic<bool> m_ok { false }; // written by the holder's thread, read by the test's
};

} // namespace testing
